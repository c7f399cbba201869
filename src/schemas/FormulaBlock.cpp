/*
 * Builds the window's formula block as a schema of elements and wires them so that one work signal
 * on FormulaSide runs the five formulas through a single shared evaluator. A run first resets the
 * result counter and the stop flag and clears the five stored names. Then, for each formula in
 * turn, it sends the formula's text to the evaluator and passes a Calc through a gate. Each result
 * goes through the router to the store that the counter selects. The free helpers wire a block's
 * data points to the inputs and to the stored Ru and Ry, and set up evaluators the same way the
 * block sets up its own.
 */
#include "schemas/FormulaBlock.h"

#include "values/Cp1251.h"

namespace elvix {

namespace {

// The sequence hub's outputs: the start, then for each formula its text and
// the gated calculation, and one more that the form has and leaves unlinked.
constexpr int SequenceOutputs = 1 + 2 * static_cast<int>(ResultCount) + 1;

// Wraps a string as a TData so it can sit in a TELDoData's Value and reach the evaluator's
// SetExpression.
TData Text(const std::string& s) {
    TData d;
    SetText(d, s);
    return d;
}

}  // namespace

// The Make calls follow the members' declared order rather than the formulas' order (Formula2
// before Formula1, the stores scattered), because TSchema destroys its elements in reverse
// creation order.
TClassMultiElementEx_196A370::TClassMultiElementEx_196A370(platform::TWindow*) : TSchema("Formula") {
    FormulaSide = Make<TELEditMultiEx>("FormulaSide");
    // The single work input: OnWork(1) is what starts a run.
    FormulaSide->SetWorkCount(1);

    StoreThickness = Make<TELGlobalVar>("StoreThickness");
    StoreThickness->SetName(ResultName(ResultThickness));

    Evaluator = Make<TELMathParse>("Evaluator");
    SetUpEvaluator(*Evaluator);

    StoreRu = Make<TELGlobalVar>("StoreRu");
    StoreRu->SetName(ResultName(ResultRu));

    Formula2 = Make<TELDoData>("Formula2");
    Formula2->Value = Text(Formulas[ResultRy].text);
    Formula1 = Make<TELDoData>("Formula1");
    Formula1->Value = Text(Formulas[ResultRu].text);

    SequenceHub = Make<TELHub>("SequenceHub");
    SequenceHub->SetOutCount(SequenceOutputs);

    StoreR = Make<TELGlobalVar>("StoreR");
    StoreR->SetName(ResultName(ResultR));

    ResultHub = Make<TELHub>("ResultHub");
    ResultHub->SetOutCount(2);

    // Reset at every run start and advanced once per result, so its count is the index of the next
    // result's store.
    ResultIndex = Make<TELCounter>("ResultIndex");
    ResultIndex->Max = 100;
    ResultIndex->Start(0);

    ResultRouter = Make<TELIndexToChanel>("ResultRouter");
    ResultRouter->SetChannelCount(static_cast<int>(ResultCount));
    // The router's default value is NULL, the same value the clear step writes to the names.
    SetNull(ResultRouter->DefaultValue);

    ErrorMessage = Make<TELMessage>("ErrorMessage");
    ErrorMessage->Text = Cp(InputErrorText);
    ErrorMessage->Caption = Cp("ОШИБКА!!!");

    StoreRy = Make<TELGlobalVar>("StoreRy");
    StoreRy->SetName(ResultName(ResultRy));

    Formula3 = Make<TELDoData>("Formula3");
    Formula3->Value = Text(Formulas[ResultR].text);
    Formula4 = Make<TELDoData>("Formula4");
    Formula4->Value = Text(Formulas[ResultCriterion].text);

    StoreCriterion = Make<TELGlobalVar>("StoreCriterion");
    StoreCriterion->SetName(ResultName(ResultCriterion));

    Formula5 = Make<TELDoData>("Formula5");
    Formula5->Value = Text(Formulas[ResultThickness].text);

    StartHub = Make<TELHub>("StartHub");
    StartHub->SetOutCount(3);
    StopFlag = Make<TELCounter>("StopFlag");
    StopFlag->Max = 1;
    StopFlag->Start(0);
    CalcGate = Make<TELIndexToChanel>("CalcGate");
    CalcGate->SetChannelCount(1);
    ClearValue = Make<TELDoData>("ClearValue");
    ClearHub = Make<TELHub>("ClearHub");
    ClearHub->SetOutCount(static_cast<int>(ResultCount));

    // Links.
    FormulaSide->OnWork(1) = MakeLink<&TELHub::Distribute>(0, SequenceHub);
    // Output 0 comes ahead of the formula pairs, so the counter, the flag and the names are reset
    // before formula 1's text is sent.
    SequenceHub->Out(0) = MakeLink<&TELHub::Distribute>(0, StartHub);
    StartHub->Out(0) = MakeLink<&TELCounter::Reset>(2, ResultIndex);
    StartHub->Out(1) = MakeLink<&TELCounter::Reset>(2, StopFlag);
    StartHub->Out(2) = MakeLink<&TELDoData::Send>(0, ClearValue);
    ClearValue->OnData = MakeLink<&TELHub::Distribute>(0, ClearHub);
    // The stores are listed in formula order, so ClearHub output i and router channel i both reach
    // formula i's store; for example, index 2 reaches StoreR.
    TELGlobalVar* stores[ResultCount] = {StoreRu, StoreRy, StoreR, StoreCriterion, StoreThickness};
    for (int i = 0; i < static_cast<int>(ResultCount); ++i) {
        ClearHub->Out(i) = MakeLink<&TELGlobalVar::Set>(0, stores[i]);
        ResultRouter->Channel(i) = MakeLink<&TELGlobalVar::Set>(0, stores[i]);
    }

    TELDoData* formulas[ResultCount] = {Formula1, Formula2, Formula3, Formula4, Formula5};
    for (int k = 0; k < static_cast<int>(ResultCount); ++k) {
        // Each formula's text is set before its Calc: for k = 0 these are outputs 1 and 2, and for
        // k = 4 they are outputs 9 and 10.
        SequenceHub->Out(1 + 2 * k) = MakeLink<&TELDoData::Send>(0, formulas[k]);
        SequenceHub->Out(2 + 2 * k) = MakeLink<&TELIndexToChanel::Route>(0, CalcGate);
        formulas[k]->OnData = MakeLink<&TELMathParse::SetExpression>(1, Evaluator);
    }
    // The gate picks its channel from StopFlag's count. Only channel 0 exists, so a Calc passes
    // only at count 0.
    CalcGate->IndexSource = MakeLink<&TELCounter::Count>(0, StopFlag);
    CalcGate->Channel(0) = MakeLink<&TELMathParse::Calc>(0, Evaluator);

    // ResultHub routes the result first and advances the index second. Result k therefore lands in
    // store k, and the counter then points at k + 1.
    Evaluator->OnResult = MakeLink<&TELHub::Distribute>(0, ResultHub);
    // A failure yields no result, so ResultIndex does not advance. Closing the message advances
    // StopFlag: the later texts are still sent, but their Calc steps are stopped at the gate, and
    // their names keep the cleared value.
    Evaluator->OnError = MakeLink<&TELMessage::Show>(0, ErrorMessage);
    ErrorMessage->OnOK = MakeLink<&TELCounter::Next>(0, StopFlag);
    ResultHub->Out(0) = MakeLink<&TELIndexToChanel::Route>(0, ResultRouter);
    ResultHub->Out(1) = MakeLink<&TELCounter::Next>(0, ResultIndex);
    ResultRouter->IndexSource = MakeLink<&TELCounter::Count>(0, ResultIndex);
    // Argument %k reads FormulaSide's data point k - 1 (%1 reads point 0). The evaluator's one
    // extra argument is left unlinked.
    for (int k = 1; k <= ArgumentCount; ++k)
        Evaluator->Arg(k) = MakeLink<&TELEditMultiEx::Data>(static_cast<std::uint16_t>(k - 1), FormulaSide);

    FormulaSide->Owner = this;
}

// The container gets FormulaSide as the child's side; the schema itself is reached through
// FormulaSide's Owner.
TChild<TELEditMultiEx> BuildFormulaBlock(platform::TWindow* parent) {
    return MakeChild<TClassMultiElementEx_196A370>(parent, &TClassMultiElementEx_196A370::FormulaSide);
}

// DataLink is indexed by argument number. The two arguments that Ru and Ry feed read the stored
// values back, so the later formulas see what formulas 1 and 2 stored.
void WireFormulaBlockData(TELMultiElementEx& block, const std::function<TEventLink(TInput)>& field,
                          TELGlobalVar& readRu, TELGlobalVar& readRy) {
    for (std::size_t i = 0; i < InputCount; ++i) block.DataLink(Inputs[i].argument) = field(static_cast<TInput>(i));
    block.DataLink(Formulas[ResultRu].feeds) = MakeLink<&TELGlobalVar::Value>(0, &readRu);
    block.DataLink(Formulas[ResultRy].feeds) = MakeLink<&TELGlobalVar::Value>(0, &readRy);
}

// The empty text means nothing is computed until SetExpression is called; an argument that cannot
// be read gives `fallback`.
void SetUpEvaluator(TELMathParse& evaluator, TResultType type, TAngleMode mode, double fallback) {
    evaluator.SetArgCount(EvaluatorArgCount);
    evaluator.SetExpressionText("");
    evaluator.SetResultType(type);
    evaluator.SetDefault(fallback);
    evaluator.SetAngleMode(mode);
}

}  // namespace elvix
