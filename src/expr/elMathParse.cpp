#include "expr/elMathParse.h"

#include "values/Convert.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

namespace elvix {

void TELMathParse::SetArgCount(std::int32_t n) {
    state_.SetArgCount(n);
    // A program checks the argument numbers against the count, so none is
    // kept; the current text moves into the state.
    if (!kept_.empty()) {
        const std::string text = ExpressionText();
        kept_.clear();
        keptTags_ = 0;
        state_.SetExpressionText(text);
    }
    nextPlace_ = 0;
    current_ = nullptr;
}

void TELMathParse::UseText(const std::string& text) {
    // A text too long to be worth a program is held by the state alone and
    // parsed each time: the kept programs stay bounded in bytes.
    if (text.size() > TextBytesKept) {
        current_ = nullptr;
        state_.SetExpressionText(text);
        return;
    }
    // The places whose length tag is this text's, all eight at once: a byte
    // of the xor is zero where the tags are equal, and the classic zero-byte
    // test sets that byte's top bit (and may set a few above a zero byte,
    // which the full comparison turns away).
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t x = keptTags_ ^ (LengthTag(text.size()) * ones);
    for (std::uint64_t same = (x - ones) & ~x & (ones << 7); same != 0; same &= same - 1) {
        TKept& k = kept_[static_cast<std::size_t>(std::countr_zero(same) / 8)];
        if (k.expression.size() == text.size() + 1 && std::memcmp(k.expression.data(), text.data(), text.size()) == 0) {
            current_ = &k;
            state_.UseExpression(k.expression);
            return;
        }
    }
    // A text not kept takes a place, the oldest when all are taken.
    std::size_t place = nextPlace_;
    if (kept_.size() < TextsKept) {
        kept_.reserve(TextsKept);  // places stay where they are
        place = kept_.size();
        kept_.emplace_back();
    } else {
        nextPlace_ = (nextPlace_ + 1) % TextsKept;
    }
    const unsigned shift = 8 * static_cast<unsigned>(place);
    keptTags_ = (keptTags_ & ~(std::uint64_t{0xFF} << shift)) | (std::uint64_t{LengthTag(text.size())} << shift);
    current_ = &kept_[place];
    current_->expression.assign(text);
    current_->expression.push_back(EndMarker);
    current_->calculated = false;
    current_->compiled = false;
    state_.UseExpression(current_->expression);
}

double TELMathParse::Parse() {
    state_.NewCalculation();
    return Evaluate(state_);
}

double TELMathParse::Calculate() {
    if (evaluation_ == TEvaluation::Parsed || current_ == nullptr) return Parse();
    // The first calculation of a text parses it; the second compiles it.
    if (!current_->calculated) {
        current_->calculated = true;
        return Parse();
    }
    if (!current_->compiled) {
        current_->program = Compile(state_);
        current_->compiled = true;
    }
    return Run(current_->program, state_);
}

void TELMathParse::SetExpressionText(const std::string& text) {
    if (calculating_) {
        pending_ = text;
        hasPending_ = true;
    } else {
        UseText(text);
    }
}

void TELMathParse::SetResultType(TResultType type) { resultIsReal_ = type == TResultType::Real; }

void TELMathParse::SetDefault(double d) {
    default_ = d;
    state_.previousResult = d;
    state_.position = -1;
    errorClass_ = TErrorClass::None;
}

void TELMathParse::SetAngleMode(TAngleMode mode) {
    state_.angleFactor = mode == TAngleMode::Radians ? 1.0 : 0.017453292519943295;
}

void TELMathParse::SetExpression(TData& value, std::uint16_t) {
    if (value.BaseKind() == dkString) SetExpressionText(value.Text);
}

void TELMathParse::Calc(TData& value, std::uint16_t) {
    // A data point of this calculation firing Calc again would rebuild the
    // state the running calculation stands on; such a call is refused.
    if (calculating_) return;
    state_.eventSource = &value;
    state_.eventTaken = false;
    // After a failure (or before Default was ever given) %0 restarts from
    // the default.
    if (state_.position >= 0) state_.previousResult = default_;
    state_.position = 1;
    errorClass_ = TErrorClass::None;

    std::int32_t integerResult = 0;
    calculating_ = true;
    // A fault that is no calculation's (a wiring fault, memory running out)
    // goes on to the program's top; the element is left ready for the next
    // calculation.
    struct TCalculating {
        TELMathParse& parser;
        ~TCalculating() {
            parser.calculating_ = false;
            parser.state_.eventSource = nullptr;
            parser.state_.eventValue.Next = nullptr;
        }
    } calculating{*this};
    try {
        const double result = Calculate();
        state_.previousResult = result;
        if (!resultIsReal_) {
            std::int64_t rounded = 0;
            if (!RoundToInt64(result, rounded)) throw EMathError{TErrorClass::Calculation, state_.position};
            integerResult = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(rounded)));
        }
    } catch (const EMathError& e) {
        errorClass_ = e.errorClass;
        state_.position = e.position;
    } catch (const EConvertOverflow&) {
        // A number's text beyond the double range: a calculation error
        // where the scanner stands.
        errorClass_ = TErrorClass::Calculation;
    }
    calculating_ = false;
    if (hasPending_) {
        UseText(pending_);
        hasPending_ = false;
    }
    // The record and the chain behind it belong to the caller and are gone
    // once Calc returns.
    state_.eventSource = nullptr;
    state_.eventValue.Next = nullptr;

    if (errorClass_ == TErrorClass::None) {
        state_.position = -1;
        if (resultIsReal_) ForwardReal(value, OnResult, state_.previousResult);
        else ForwardInteger(value, OnResult, integerResult);
        return;
    }

    state_.position -= 1;  // the reported position
    const auto cls = static_cast<std::int32_t>(errorClass_);
    if (OnError.IsSet()) {
        ForwardInteger(value, OnError, cls);
        return;
    }
    static const std::string syntaxText = Cp("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции ");
    static const std::string calcText = Cp("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции ");
    const std::string& head = errorClass_ == TErrorClass::Syntax ? syntaxText : calcText;
    const auto shown = static_cast<std::int32_t>(std::min<std::int64_t>(state_.position, INT32_MAX));
    ShowMessageBox(head + IntToText(shown), "String-Debug");
}

}  // namespace elvix
