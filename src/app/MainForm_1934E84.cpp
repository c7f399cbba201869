/*
 * Builds the main window's schema: the top-level form, a style element, four multi-element
 * containers on the client area, a three-channel menu router, the calculation button and a
 * two-output hub. It then links router channels 0 and 1 to the about and licence containers and
 * the button to the hub. Last, it links the hub's outputs 0 and 1 to the input and results
 * containers.
 */
#include "app/MainForm_1934E84.h"

#include "schemas/elChildGroupBox_195B4D0.h"
#include "schemas/elChildGroupBox_19747D8.h"
#include "values/Cp1251.h"

namespace elvix {

TClassMainForm_1934E84::TClassMainForm_1934E84() {
    // No parent: the form is a top-level window.
    MainForm = Make<TELMainForm>(nullptr);
    MainForm->Left = 20;
    MainForm->Top = 105;
    MainForm->Width = 400;
    MainForm->Height = 784;
    MainForm->Caption = Cp("Программа расчета на прочность стальных газопроводов");
    MainForm->TextFont = MakeFont("MS Sans Serif", 8, 0, 0x000000, 1);
    MainForm->Color = 0xFFFFFF;
    MainForm->BorderStyle = 1;
    MainForm->WindowIcon = "ICON0";
    MainForm->Visible = true;
    MainForm->Opacity = 255;
    MainForm->WindowState = 0;
    MainForm->Cursor = 0;
    MainForm->KeysToParent = true;
    MainForm->DragByClient = false;
    MainForm->ClientSized = false;
    MainForm->NoTaskbarButton = false;
    MainForm->PlacementKey = "";
    MainForm->Init();
    // The client area is the parent of every container and of the button.
    QWidget* client = MainForm->ClientArea();

    StyleElement = Make<TStyleElement>();

    AboutHost = Make<TELMultiElement>(client);
    // None of the containers builds on demand, and none declares events or data.
    AboutHost->CreateOnDemand = false;
    AboutHost->EventCount = 0;
    AboutHost->DataCount = 0;

    MenuRouter = Make<TELIndexToChanel>();
    MenuRouter->ChannelCount(3);
    // The router's default value starts out null.
    SetNull(MenuRouter->DefaultValue);

    LicenceHost = Make<TELMultiElement>(client);
    LicenceHost->CreateOnDemand = false;
    LicenceHost->EventCount = 0;
    LicenceHost->DataCount = 0;

    InputHost = Make<TELMultiElement>(client);
    InputHost->CreateOnDemand = false;
    InputHost->EventCount = 0;
    InputHost->DataCount = 0;
    // Only the input and results containers get a factory here.
    InputHost->ChildFactory(&BuildInputGroup);

    ResultsHost = Make<TELMultiElement>(client);
    ResultsHost->CreateOnDemand = false;
    ResultsHost->EventCount = 0;
    ResultsHost->DataCount = 0;
    ResultsHost->ChildFactory(&BuildResultsGroup);

    CalcButton = Make<TELButton>(client);
    CalcButton->Left = 10;
    CalcButton->Top = 495;
    CalcButton->Width = 145;
    CalcButton->Height = 25;
    CalcButton->Caption = Cp("Выполнить расчет");
    CalcButton->TextFont = MakeFont("MS Sans Serif", 8, 0, 0x000000, 1);
    CalcButton->Cursor = 45;
    CalcButton->Flat = false;
    CalcButton->DefaultButton = false;
    SetNull(CalcButton->ClickData);
    CalcButton->Init();
    // The object name lets the button be found by name among the window's widgets.
    CalcButton->Control()->setObjectName(QStringLiteral("CalcButton"));

    CalcHub = Make<TELHub>();
    // Two outputs, one for each Out link set below.
    CalcHub->OutCount(2);

    // Wiring.
    MenuRouter->Channel(0) = MakeLink<&TELMultiElement::Work>(0, AboutHost);
    MenuRouter->Channel(1) = MakeLink<&TELMultiElement::Work>(0, LicenceHost);
    CalcButton->OnClick = MakeLink<&TELHub::Distribute>(0, CalcHub);
    // The input group is on output 0 and the results group on output 1.
    CalcHub->Out(0) = MakeLink<&TELMultiElement::Work>(0, InputHost);
    CalcHub->Out(1) = MakeLink<&TELMultiElement::Work>(0, ResultsHost);
    // Keyboard navigation: the toolkit's Tab and Shift+Tab over the
    // controls in creation order.
    MainForm->Window()->setObjectName(QStringLiteral("MainForm"));
}

}  // namespace elvix
