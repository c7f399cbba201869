// Small elements for tests: data points with a fixed answer, inputs that
// record what reached them, and a message-box recorder.
#pragma once

#include "elements/ProcessState.h"
#include "values/Desktop.h"
#include "values/MessageBox.h"
#include "values/SaveDialog.h"
#include "values/Share.h"

#include <string>
#include <vector>

namespace elvix::test {

// Values of the three payload kinds, made in one expression.
inline TData Int(std::int32_t n) {
    TData d;
    SetInteger(d, n);
    return d;
}
inline TData Text(const std::string& s) {
    TData d;
    SetText(d, s);
    return d;
}
inline TData Real(double x) {
    TData d;
    SetReal(d, x);
    return d;
}

// Fires `link` with a fresh NULL record.
inline void FireNullRecord(const TEventLink& link) {
    TData v;
    FireEvent(link, v);
}

// A small repeatable random sequence (xorshift) for tests that wander.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    std::uint64_t state_;
};

// A data point that answers a fixed value and counts how often it was read.
class Source : public TElement {
public:
    Source() = default;
    explicit Source(TData value) : answer(std::move(value)) {}
    static Source Real(double x) {
        TData d;
        SetReal(d, x);
        return Source(d);
    }
    static Source Text(const std::string& s) {
        TData d;
        SetText(d, s);
        return Source(d);
    }
    void Value(TData& value, std::uint16_t index) {
        ++reads;
        lastIndex = index;
        seen = value;
        value = answer;
    }
    TEventLink Link(std::uint16_t index = 0) { return MakeLink<&Source::Value>(index, this); }

    TData answer;
    TData seen;  // what the reader had put in the record
    int reads = 0;
    std::uint16_t lastIndex = 0;
};

// An input that records every value it receives.
class Recorder : public TElement {
public:
    void Receive(TData& value, std::uint16_t index) {
        values.push_back(value);
        indexes.push_back(index);
    }
    TEventLink Link(std::uint16_t index = 0) { return MakeLink<&Recorder::Receive>(index, this); }

    std::vector<TData> values;
    std::vector<std::uint16_t> indexes;
};

// Replaces the message box for the lifetime of the object.
class MessageBoxRecorder {
public:
    struct Box {
        std::string text, caption;
        bool owned;
    };
    MessageBoxRecorder() {
        previous_ = SetMessageBoxFunction([this](const std::string& text, const std::string& caption, bool owned) {
            boxes.push_back({text, caption, owned});
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxFunction(std::move(previous_)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<Box> boxes;

private:
    TMessageBoxFunction previous_;
};

// Replaces the save dialog for the lifetime of the object: it answers
// `answer` ("" as a cancelled dialog) and records what it was asked.
class SaveDialogStandIn {
public:
    explicit SaveDialogStandIn(std::string given) : answer(std::move(given)) {
        previous_ = SetSaveDialogFunction([this](const std::string& suggested) {
            asked.push_back(suggested);
            return this->answer;
        });
    }
    ~SaveDialogStandIn() { SetSaveDialogFunction(std::move(previous_)); }
    SaveDialogStandIn(const SaveDialogStandIn&) = delete;
    SaveDialogStandIn& operator=(const SaveDialogStandIn&) = delete;

    std::string answer;
    std::vector<std::string> asked;

private:
    TSaveDialogFunction previous_;
};

// Replaces the desktop's open request for the lifetime of the object,
// recording what would have been opened; the request it replaced comes back
// however the test ends.
class OpenRecorder {
public:
    OpenRecorder() {
        previous_ = SetOpenFunction([this](const std::string& target) { opened.push_back(target); });
    }
    ~OpenRecorder() { SetOpenFunction(std::move(previous_)); }
    OpenRecorder(const OpenRecorder&) = delete;
    OpenRecorder& operator=(const OpenRecorder&) = delete;

    std::vector<std::string> opened;

private:
    TOpenFunction previous_;
};

// Dispatch on for one test, and the process-wide state reset afterwards.
class DispatchScope {
public:
    DispatchScope() {
        ResetProcessState();
        EnableDispatch();
    }
    ~DispatchScope() { ResetProcessState(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

}  // namespace elvix::test
