#include "batch/Csv.h"

namespace elvix::batch {

int TCsvReader::Get() {
    if (pos_ == end_) {
        in_.read(buffer_, sizeof buffer_);
        end_ = static_cast<std::size_t>(in_.gcount());
        pos_ = 0;
        if (end_ == 0) return EOF;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

int TCsvReader::Peek() {
    const int c = Get();
    if (c != EOF) --pos_;
    return c;
}

bool TCsvReader::Next(std::vector<std::string>& fields) {
    if (!started_) {
        started_ = true;
        // A UTF-8 byte-order mark before the header is not part of it.
        if (Peek() == 0xEF) {
            Get();
            if (Peek() == 0xBB) {
                Get();
                if (Peek() == 0xBF) Get();
            }
        }
    }
    std::size_t count = 0;
    auto field = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& f = fields[count++];
        f.clear();
        return f;
    };
    for (;;) {
        int c = Peek();
        if (c == EOF) {
            fields.resize(count);
            return false;
        }
        // Blank lines hold no record.
        if (c == '\r' || c == '\n') {
            Get();
            if (c == '\r' && Peek() == '\n') Get();
            ++line_;
            continue;
        }
        break;
    }
    recordLine_ = line_;
    std::string* current = &field();
    for (;;) {
        int c = Get();
        if (c == '"' && current->empty()) {
            // A quoted field: up to the closing quote, "" standing for ".
            const long opened = line_;
            for (;;) {
                c = Get();
                if (c == EOF)
                    throw TCsvError{"line " + std::to_string(opened) + ", field " + std::to_string(count) +
                                    ": a quoted field is not closed"};
                if (c == '"') {
                    if (Peek() == '"') {
                        Get();
                        current->push_back('"');
                        continue;
                    }
                    break;
                }
                if (c == '\n') ++line_;
                current->push_back(static_cast<char>(c));
            }
            c = Get();
        }
        if (c == ',') {
            current = &field();
            continue;
        }
        if (c == '\r' || c == '\n' || c == EOF) {
            if (c == '\r' && Peek() == '\n') Get();
            if (c != EOF) ++line_;
            fields.resize(count);
            return true;
        }
        current->push_back(static_cast<char>(c));
    }
}

void AppendField(std::string& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace elvix::batch
