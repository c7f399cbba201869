/*
 * Builds the main window's schema with every element named. The top-level form gets a menu, a site
 * launcher and its button, a style element, four containers, a menu router, the calculation button
 * and a hub. Each container is given a factory and builds its child at once. A menu item goes
 * through the router to the about or licence container, the site button opens the maker's site,
 * and the calculation button drives the hub into the input and results groups. Last, the copy and
 * save actions are installed.
 */
#include "app/MainWindow.h"

#include "app/CopyCalculation.h"
#include "app/HelpWindows.h"
#include "platform/Application.h"
#include "schemas/windowed/InputGroup.h"
#include "schemas/windowed/ResultsGroup.h"
#include "version/Version.h"
#include "values/Cp1251.h"

namespace elvix {

TClassMainForm_1934E84::TClassMainForm_1934E84() : TSchema("Main") {
    MainForm = Make<TELMainForm>("MainForm", nullptr);
    MainForm->Left = 20;
    MainForm->Top = 105;
    MainForm->Width = 400;
    MainForm->Height = 784;
    MainForm->Caption = Cp(WindowTitle);
    MainForm->TextFont = FormFont(0x000000);
    MainForm->Color = 0xFFFFFF;
    MainForm->BorderStyle = TELMainForm::TBorderStyle::Single;
    MainForm->WindowIcon = "ICON0";
    MainForm->Visible = true;
    MainForm->Cursor = crDefault;
    MainForm->Init();
    platform::TWindow* client = MainForm->ClientArea();

    // Items are separated by CR LF, one per line. The index of the chosen item reaches the router
    // through OnItem.
    MainMenu = Make<TelMenuEx>("MainMenu", MainForm);
    MainMenu->Items = Cp("О программе\r\nЛицензионное соглашение");
    MainMenu->MenuFont = MakeFont(FormFace, 4, 1, 0, 1);
    MainMenu->Init();

    SiteLauncher = Make<TELWinExec>("SiteLauncher");
    // The launcher only holds the target; the site button's link at index 1 opens it.
    SiteLauncher->FileName = MakerSite;

    SiteButton = Make<TELBitBtn>("SiteButton", client);
    SiteButton->Left = 167;
    SiteButton->Top = 496;
    SiteButton->Width = 215;
    SiteButton->Height = 25;
    SiteButton->Caption = Cp("Квелтар");
    SiteButton->Hint = Cp("Нажав на кнопку вы попадете на наш сайт");
    SiteButton->TextFont = MakeFont("Palatino Linotype", 10, 0, 0x800000, 204);
    SiteButton->Color = 0xF0FBFF;
    SiteButton->Cursor = crHand;
    SetNull(SiteButton->ClickData);
    SiteButton->Init();
    SiteButton->Control()->SetName("SiteButton");

    StyleElement = Make<TStyleElement>("StyleElement");

    // The four containers build their children at once, on the main window.
    auto host = [&](const char* name, TELMultiElement::TFactory factory) {
        auto* h = Make<TELMultiElement>(name, client);
        h->SetChildFactory(std::move(factory));
        return h;
    };
    AboutHost = host("AboutHost", &BuildAboutWindow);

    MenuRouter = Make<TELIndexToChanel>("MenuRouter");
    // Three channels; channels 0 and 1 go to the help containers.
    MenuRouter->SetChannelCount(3);
    SetNull(MenuRouter->DefaultValue);

    LicenceHost = host("LicenceHost", &BuildLicenceWindow);
    InputHost = host("InputHost", &BuildInputGroup);
    ResultsHost = host("ResultsHost", &BuildResultsGroup);

    CalcButton = Make<TELButton>("CalcButton", client);
    CalcButton->Left = 10;
    CalcButton->Top = 495;
    CalcButton->Width = 145;
    CalcButton->Height = 25;
    CalcButton->Caption = Cp("Выполнить расчет");
    CalcButton->TextFont = FormFont(0x000000);
    CalcButton->Cursor = crHand;
    SetNull(CalcButton->ClickData);
    CalcButton->Init();
    CalcButton->Control()->SetName("CalcButton");
    // Enter in a field calculates, as the default button of a dialog.
    MainForm->Window()->SetDefaultButton(CalcButton->Control());

    CalcHub = Make<TELHub>("CalcHub");
    // Two outputs, one for each Out link below.
    CalcHub->SetOutCount(2);

    // Wiring.
    MainMenu->OnItem = MakeLink<&TELIndexToChanel::Route>(0, MenuRouter);
    SiteButton->OnClick = MakeLink<&TELWinExec::Open>(1, SiteLauncher);
    MenuRouter->Channel(0) = MakeLink<&TELMultiElement::Work>(0, AboutHost);
    MenuRouter->Channel(1) = MakeLink<&TELMultiElement::Work>(0, LicenceHost);
    CalcButton->OnClick = MakeLink<&TELHub::Distribute>(0, CalcHub);
    CalcHub->Out(0) = MakeLink<&TELMultiElement::Work>(0, InputHost);
    CalcHub->Out(1) = MakeLink<&TELMultiElement::Work>(0, ResultsHost);
    // Keyboard navigation: the toolkit's Tab and Shift+Tab over the
    // controls in creation order.
    MainForm->Window()->SetName("MainForm");
    // This comes last: it reads the results container's child schema, already built, and captures
    // this schema for the shortcuts.
    InstallCalculationCopy(*this);
}

}  // namespace elvix
