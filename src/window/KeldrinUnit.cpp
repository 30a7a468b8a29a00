// KeldrinUnit: the main window (the projects folder, the list, the project's facts and its actions).
#include "window/KeldrinUnit.h"
#include "ui_KeldrinUnit.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QMenu>

#include "discovery/RuntimePackages.h"
#include "patcher/Zorvane.h"
#include "platform/FileSystem.h"
#include "formats/IniFile.h"
#include "platform/CodePage.h"
#include "game/CodePageGuess.h"
#include "game/EngineReport.h"
#include "project/Executable.h"
#include "project/ProjectFiles.h"
#include "project/RM2kMain.h"
#include "window/CheckGameDlg.h"
#include "window/ReleaseDlg.h"
#include "window/FormStyle.h"
#include "window/OverrideCursor.h"
#include "window/PatchLangUnit.h"
#include "window/QtIcon.h"
#include "window/Reasons.h"
#include "window/Translations.h"

namespace keldrin {

// The engine in the window's language: EasyRPG's name and the build it stands for. The evidence and the
// reasons for doubt are the command's English words, for scripts; the window leaves them out.
QString EngineText(const TEngineBuild& engine);

namespace {

constexpr int LargeIcon = 32;
// How long the busy cursor tells that a started game is on its way.
constexpr int GameStartFeedbackMs = 2000;

// A label that fits its size to its caption, as Windows' labels do, up to the border of the box it is
// in: a longer caption is cut with "…" and shows whole as its tooltip. A screen reader reads the value as
// the label's name (the whole one), and its caption through the label relation.
void SetCaption(QLabel* label, const QString& caption) {
    const QWidget* box = label->parentWidget();
    const int room = box ? box->width() - label->x() - 6 : QWIDGETSIZE_MAX;
    const QFontMetrics metrics(label->font());
    const QString shown = metrics.horizontalAdvance(caption) <= room
                              ? caption
                              : metrics.elidedText(caption, Qt::ElideRight, room);
    label->setText(shown);
    label->adjustSize();
    if (label->width() > room)
        label->resize(room, label->height());
    label->setToolTip(shown == caption ? QString() : caption);
    label->setAccessibleName(shown == caption ? QString() : caption);
}

// A caption too long for its label is cut with an ellipsis to what fits (in the label's lines, when it
// wraps); the whole text then shows as the label's tooltip.
void SetElidedCaption(QLabel* label, const QString& caption) {
    const QFontMetrics metrics(label->font());
    const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect room(0, 0, label->width(), label->wordWrap() ? label->height() : QWIDGETSIZE_MAX);
    auto fits = [&](const QString& text) {
        const QRect needed = metrics.boundingRect(room, flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    QString shown = caption;
    if (!fits(caption)) {
        // The longest head of the caption that fits with the ellipsis.
        qsizetype low = 0, high = caption.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (fits(caption.left(mid) + QChar(0x2026)))
                low = mid;
            else
                high = mid - 1;
        }
        shown = caption.left(low) + QChar(0x2026);
    }
    label->setText(shown);
    label->setToolTip(shown == caption ? QString() : caption);
    // A screen reader reads the whole text, not the cut one; an empty title would make it read the box's
    // name instead.
    label->setAccessibleName(
        caption.isEmpty() ? QCoreApplication::translate("Window", "(the game has no title)") : caption);
}

} // namespace

bool TEnterPresses::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) && button->isEnabled()) {
            button->animateClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

TPatcherFunctions LibraryPatcher() {
    return {&::GetPatchStatus, &::PatchFile};
}

QString ApplicationTitle() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString ExceptionText(const std::string& message) {
    QString text = Utf8(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        text += QLatin1Char('.');
    return text;
}

TKeldrinForm::TKeldrinForm(IDialogs& dialogs, TPatcherFunctions patcher, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Patcher(patcher), FUi(std::make_unique<Ui::TKeldrinForm>()), FDialogs(dialogs) {
    FUi->setupUi(this);
    ProjectsCombo = FUi->ProjectsCombo;
    ChooseProjectLbl = FUi->ChooseProjectLbl;
    ProjectDirLbl = FUi->ProjectDirLbl;
    ProjectsDirEdit = FUi->ProjectsDirEdit;
    ProjectInfoBox = FUi->ProjectInfoBox;
    FilesDescLbl = FUi->FilesDescLbl;
    FilesLbl = FUi->FilesLbl;
    SizeDescLbl = FUi->SizeDescLbl;
    SizeLbl = FUi->SizeLbl;
    DBSizeDescLbl = FUi->DBSizeDescLbl;
    DBSizeLbl = FUi->DBSizeLbl;
    MapCountDescLbl = FUi->MapCountDescLbl;
    MapCountLbl = FUi->MapCountLbl;
    RTPReqDescLbl = FUi->RTPReqDescLbl;
    RTPReqLbl = FUi->RTPReqLbl;
    ActionsBox = FUi->ActionsBox;
    RenameBtn = FUi->RenameBtn;
    MoveBtn = FUi->MoveBtn;
    ChRTPReqBtn = FUi->ChRTPReqBtn;
    LaunchBox = FUi->LaunchBox;
    TestPlayCheck = FUi->TestPlayCheck;
    ShowTitleCheck = FUi->ShowTitleCheck;
    WindowCheck = FUi->WindowCheck;
    LaunchBtn = FUi->LaunchBtn;
    IconImg = FUi->IconImg;
    ProjectNameLbl = FUi->ProjectNameLbl;
    IconBevel = FUi->IconBevel;
    HarmonyPatchBtn = FUi->HarmonyPatchBtn;
    Divider = FUi->Divider;
    setFixedSize(433, 217);
    ChooseFont();
    ProjectsDirEdit->DialogText = Str(SBrowseInstruction);
    ProjectsDirEdit->Button()->setToolTip(Str(SBrowseHint));
    NameControls();

    // The handlers are bound now that the projects list has made its first scan.
    ProjectsDirEdit->BrowseForFolder = [this](const QString& start) {
        return FDialogs.BrowseForFolder(this, ProjectsDirEdit->DialogText, start);
    };
    ProjectsDirEdit->OnChange = [this](QObject* sender) { Handle([&] { ProjectsDirEditChange(sender); }); };
    ProjectsDirEdit->OnDblClick = [this](QObject* sender) {
        Handle([&] { ProjectsDirEditDblClick(sender); });
    };
    ProjectsCombo->OnChange = [this](QObject* sender) { Handle([&] { ProjectsComboChange(sender); }); };
    ProjectsCombo->OnRescan = [this](QObject* sender) { Handle([&] { ProjectsComboRescan(sender); }); };
    ProjectsCombo->OnSelectedChanged = [this](QObject*) { Handle([&] { ShowSelectedProject(false); }); };
    ProjectsCombo->RunGuarded = [this](const std::function<void()>& work) { Handle(work); };
    // The same folder chosen again, and F5, read the folder and every entry anew, as a user expects of a
    // listing; the panel too.
    ProjectsDirEdit->OnSameChosen = [this](QObject*) { Handle([&] { ReadAllAnew(); }); };
    auto* refresh = new QShortcut(QKeySequence(QKeySequence::Refresh), this);
    connect(refresh, &QShortcut::activated, this, [this] { Handle([&] { ReadAllAnew(); }); });
    auto bind = [this](QPushButton* button, void (TKeldrinForm::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { Handle([&] { (this->*handler)(button); }); });
    };
    bind(RenameBtn, &TKeldrinForm::RenameBtnClick);
    bind(MoveBtn, &TKeldrinForm::MoveBtnClick);
    bind(ChRTPReqBtn, &TKeldrinForm::ChRTPReqBtnClick);
    bind(LaunchBtn, &TKeldrinForm::LaunchBtnClick);
    bind(HarmonyPatchBtn, &TKeldrinForm::HarmonyPatchBtnClick);
    // Enter presses the focused button, as on Windows (Qt's buttons outside dialogs take Space only).
    for (QPushButton* button : {RenameBtn, MoveBtn, ChRTPReqBtn, LaunchBtn, HarmonyPatchBtn})
        button->installEventFilter(&FEnterPresses);
    setWindowIcon(ProgramIcon());
    // The project's tools, where they disturb none of the window's controls: the project menu, opened by
    // the right mouse button, Shift+F10 or the Menu key from every control; each entry has its shortcut.
    AddProjectAction(QStringLiteral("CheckGameAction"), Str(SCheckAction), QKeySequence(Qt::Key_F7),
                     &TKeldrinForm::CheckGameClick);
    AddProjectAction(QStringLiteral("CodePageAction"), Str(SCodePageAction), QKeySequence(Qt::Key_F8),
                     &TKeldrinForm::CodePageClick);
    AddProjectAction(QStringLiteral("EngineAction"), Str(SEngineAction), QKeySequence(Qt::Key_F9),
                     &TKeldrinForm::EngineClick);
    AddProjectAction(QStringLiteral("ReleaseAction"), QCoreApplication::translate("TReleaseDlg", "Release…"),
                     QKeySequence(Qt::Key_F11), &TKeldrinForm::ReleaseClick);
    AddProjectAction(QStringLiteral("AboutAction"), Str(SAboutAction),
                     QKeySequence(QKeySequence::HelpContents), &TKeldrinForm::AboutClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ProjectMenu->popup(mapToGlobal(at)); });
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* opens = new QShortcut(keys, this);
        // Ahead of the control with the focus, which would open its own list or menu.
        opens->setContext(Qt::WindowShortcut);
        connect(opens, &QShortcut::activated, this, [this] { OpenProjectMenu(); });
    }
    ProjectsCombo->installEventFilter(&FMenuKeys);
    ProjectsDirEdit->installEventFilter(&FMenuKeys);
    FMenuKeys.Open = [this] { OpenProjectMenu(); };
    ProjectsCombo->setToolTip(ProjectsCombo->toolTip() + QLatin1Char('\n') + ProjectMenuKeysText());
    for (QGroupBox* box : {ProjectInfoBox, ActionsBox, LaunchBox})
        box->setStyleSheet(GroupBoxStyle());
}

TKeldrinForm::~TKeldrinForm() = default;

QAction* TKeldrinForm::AddProjectAction(const QString& name, const QString& text, const QKeySequence& keys,
                                        void (TKeldrinForm::*handler)(QObject*)) {
    if (!ProjectMenu) {
        ProjectMenu = new QMenu(this);
        ProjectMenu->setObjectName(QStringLiteral("ProjectMenu"));
    }
    // The version stays last; the project's tools come before it, in the order they are added.
    QAction* about = findChild<QAction*>(QStringLiteral("AboutAction"));
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, [this, handler] { Handle([&] { (this->*handler)(this); }); });
    insertAction(about, action);
    ProjectMenu->insertAction(about, action);
    return action;
}

QString ProjectMenuKeysText() {
    return QCoreApplication::translate("Window",
                                       "Shift+F10 or the Menu key opens the project menu: check game "
                                       "files (F7), code page (F8), engine (F9), release (F11), about (F1).");
}

void TKeldrinForm::OpenProjectMenu() {
    // Below the control with the focus, as a keyboard user expects.
    const QWidget* at = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    ProjectMenu->popup(at->mapToGlobal(QPoint(0, at->height())));
}

bool TMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menu = key->key() == Qt::Key_Menu ||
                          (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menu && Open) {
            if (event->type() == QEvent::KeyPress)
                Open();
            event->accept();
            return event->type() == QEvent::KeyPress;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TKeldrinForm::ChooseFont() {
    // "MS Sans Serif" at 8 points is rarely there; take the first family the system has, at the largest
    // size up to its 11 pixels at which every caption fits its control.
    const QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Tahoma"),        QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arial"),         QStringLiteral("DejaVu Sans")};
    struct TFit {
        QWidget* Control;
        QString Text;
        int Room;
    };
    const std::vector<TFit> fits = {
        {HarmonyPatchBtn, HarmonyPatchBtn->text(), HarmonyPatchBtn->width() - 8},
        {RenameBtn, RenameBtn->text(), RenameBtn->width() - 8},
        {MoveBtn, MoveBtn->text(), MoveBtn->width() - 8},
        {ChRTPReqBtn, ChRTPReqBtn->text(), ChRTPReqBtn->width() - 8},
        {LaunchBtn, LaunchBtn->text(), LaunchBtn->width() - 8},
        {TestPlayCheck, TestPlayCheck->text(), LaunchBox->width() - TestPlayCheck->x() - 2 - 20},
        {ProjectDirLbl, ProjectDirLbl->text(), ProjectsDirEdit->x() - ProjectDirLbl->x() - 2},
        {DBSizeDescLbl, DBSizeDescLbl->text(), DBSizeLbl->x() - DBSizeDescLbl->x() - 2},
        {FilesLbl, FilesLbl->text(), ProjectInfoBox->width() - FilesLbl->x() - 2},
    };
    // Only the families the system has: Qt looks for a missing one through fontconfig's substitutes each
    // time a font of it is made (a third of the choice's time before the window shows).
    const QStringList present = QFontDatabase::families();
    QStringList available;
    for (const QString& family : families)
        if (present.contains(family, Qt::CaseInsensitive))
            available.push_back(family);
    QFont chosen;
    for (int pixels = 11; pixels >= 8; --pixels) {
        chosen = QFont();
        if (!available.isEmpty())
            chosen.setFamilies(available);
        chosen.setPixelSize(pixels);
        const QFontMetrics metrics(chosen);
        if (std::all_of(fits.begin(), fits.end(),
                        [&](const TFit& f) { return metrics.horizontalAdvance(f.Text) <= f.Room; }))
            break;
    }
    setFont(chosen);
    // The context menu is a window of its own, which takes the program's menu font: the window's, too.
    QApplication::setFont(chosen, "QMenu");
    QFont bold = chosen;
    bold.setBold(true);
    ProjectNameLbl->setFont(bold);
    // Labels and check boxes take the size of their captions, as on Windows.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != ProjectNameLbl && label != IconImg)
            label->adjustSize();
    for (QCheckBox* check : {TestPlayCheck, ShowTitleCheck, WindowCheck})
        check->adjustSize();
}

std::unique_ptr<TOverrideCursor> TKeldrinForm::BusyCursor() const {
    return FStarting ? nullptr : std::make_unique<TOverrideCursor>(Qt::WaitCursor);
}

void TKeldrinForm::Handle(const std::function<void()>& handler) {
    if (FHandlerDepth > 0) {
        handler();
        return;
    }
    ++FHandlerDepth;
    try {
        handler();
    } catch (const EIniFileException& e) {
        FDialogs.ShowException(this, ApplicationTitle(), IniWriteErrorText(e));
    } catch (const std::exception& e) {
        FDialogs.ShowException(this, ApplicationTitle(), ExceptionText(e.what()));
    }
    --FHandlerDepth;
}

void TKeldrinForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back from another program, which may have changed the projects: every entry is compared with its
    // files (two lookups each), and what changed is read anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FCentred)
        Handle([this] { ProjectsCombo->RefreshEntries(); });
}

void TKeldrinForm::ReadAllAnew() {
    ProjectsCombo->Rescan(true);
    if (ProjectsCombo->GetSelectedProject())
        ShowSelectedProject(false);
    else if (ProjectsCombo->count() == 0 || !ProjectsCombo->SelectedRemoved().empty())
        ProjectsComboRescan(ProjectsCombo);
}

void TKeldrinForm::NameControls() {
    // What a screen reader says of each control: its name and purpose in the window's language, the
    // values by their captions.
    ProjectsDirEdit->setAccessibleName(Str(SAccProjectsFolder));
    ProjectsDirEdit->setAccessibleDescription(Str(SAccProjectsFolderHint));
    ProjectsDirEdit->Button()->setAccessibleName(Str(SBrowseCaption));
    ProjectsDirEdit->Button()->setAccessibleDescription(Str(SBrowseHint));
    // On Linux, Qt names a drop-down list by its current entry; a screen reader takes the name from the
    // label it is labelled by.
    ChooseProjectLbl->setBuddy(ProjectsCombo);
    ProjectDirLbl->setBuddy(ProjectsDirEdit);
    ProjectsCombo->setAccessibleDescription(Str(SAccProjectsHint));
    IconImg->setAccessibleName(Str(SAccIcon));
    // The frame lies over the image: the image's tooltip (why there is no icon) must reach the mouse.
    IconBevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    IconBevel->lower();
    ProjectNameLbl->setAccessibleDescription(Str(SAccTitle));
    for (const auto& [value, caption] :
         {std::pair{FilesLbl, FilesDescLbl}, std::pair{SizeLbl, SizeDescLbl},
          std::pair{DBSizeLbl, DBSizeDescLbl}, std::pair{MapCountLbl, MapCountDescLbl},
          std::pair{RTPReqLbl, RTPReqDescLbl}}) {
        caption->setBuddy(value);
        value->setAccessibleName(QString());
    }
}

int TKeldrinForm::Message(int textId, TMsgDlgType type, unsigned buttons) {
    return FDialogs.MessageDlg(this, Str(textId), type, buttons);
}

void TKeldrinForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The show handler runs before the window is placed and drawn, so its boxes come first.
    FStarting = true;
    Handle([this] { FormShow(this); });
    FStarting = false;
    if (!FCentred) {
        FCentred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() -
                 QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TKeldrinForm::AboutClick(QObject*) {
    FDialogs.MessageDlg(this,
                        Str(SAboutText).arg(QStringLiteral(KELDRIN_VERSION)) + QStringLiteral("\n\n") +
                            ProjectMenuKeysText(),
                        TMsgDlgType::Information, mbOK);
}

void TKeldrinForm::CheckGameClick(QObject*) {
    const auto project = SelectedProjectStillThere();
    if (!project)
        return;
    // Copies only: the list may be read anew while the dialog is open, and the check runs on a thread of
    // its own.
    TCheckOptions options;
    options.Packages = [environment = Environment](bool is2003) {
        return FindRuntimePackages(environment, is2003, {});
    };
    const TCheckSettings settings = CheckSettingsOf(*project);
    TCheckGameDlg dialog(project->GetPath(), settings, std::move(options), this, &FDialogs);
    FDialogs.ShowModal(dialog);
    if (dialog.ChangedProject()) {
        ProjectsCombo->FollowSelected(project->GetPath());
        ShowSelectedProject(false);
    }
}

void TKeldrinForm::ReleaseClick(QObject*) {
    const auto project = SelectedProjectStillThere();
    if (!project)
        return;
    // Copies only, as for the check: the release runs on a thread of its own.
    TReleaseDlg dialog(
        project->GetPath(), CheckSettingsOf(*project),
        [environment = Environment](bool is2003, const std::vector<std::string>& given) {
            return FindRuntimePackages(environment, is2003, given);
        },
        [this](const QString& instruction, const QString& start) {
            return FDialogs.BrowseForFolder(this, instruction, start);
        },
        this);
    FDialogs.ShowModal(dialog);
}

namespace {

// The code pages a game may declare, with the script each is for.
struct TCodePageName {
    int Number;
    const char* Script;
};
constexpr TCodePageName GameCodePages[] = {
    {932, QT_TRANSLATE_NOOP("CodePages", "Japanese (Shift-JIS)")},
    {936, QT_TRANSLATE_NOOP("CodePages", "Simplified Chinese (GBK)")},
    {949, QT_TRANSLATE_NOOP("CodePages", "Korean")},
    {950, QT_TRANSLATE_NOOP("CodePages", "Traditional Chinese (Big5)")},
    {1252, QT_TRANSLATE_NOOP("CodePages", "Western European")},
    {1250, QT_TRANSLATE_NOOP("CodePages", "Central European")},
    {1251, QT_TRANSLATE_NOOP("CodePages", "Cyrillic")},
    {1253, QT_TRANSLATE_NOOP("CodePages", "Greek")},
    {1254, QT_TRANSLATE_NOOP("CodePages", "Turkish")},
    {1255, QT_TRANSLATE_NOOP("CodePages", "Hebrew")},
    {1256, QT_TRANSLATE_NOOP("CodePages", "Arabic")},
    {1257, QT_TRANSLATE_NOOP("CodePages", "Baltic")},
    {1258, QT_TRANSLATE_NOOP("CodePages", "Vietnamese")},
    {874, QT_TRANSLATE_NOOP("CodePages", "Thai")},
};

} // namespace

void TKeldrinForm::CodePageClick(QObject*) {
    auto project = SelectedProjectStillThere();
    if (!project)
        return;
    const TProjectCodePage current = project->GetCodePage();
    const auto guess = GuessCodePage(*project);
    // The first entry removes the declaration; the guess, when there is one, comes next.
    std::vector<std::optional<int>> numbers{std::nullopt};
    QStringList items{Str(SCodePageNone) +
                      QString::number(current.FromGame ? SystemCodePage().Number() : current.Number)};
    auto add = [&](const TCodePageName& name) {
        QString item = QString::number(name.Number) + QStringLiteral(" \u2013 ") +
                       QCoreApplication::translate("CodePages", name.Script);
        if (guess && guess->CodePage == name.Number)
            item += Str(SCodePageGuessed);
        if (current.FromGame && current.Number == name.Number)
            item += Str(SCodePageCurrent);
        numbers.push_back(name.Number);
        items.push_back(item);
    };
    for (const TCodePageName& name : GameCodePages)
        if (guess && guess->CodePage == name.Number)
            add(name);
    for (const TCodePageName& name : GameCodePages)
        if (!(guess && guess->CodePage == name.Number) && CodePageByNumber(name.Number))
            add(name);
    int selected = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (current.FromGame ? numbers[i] == current.Number : (i == 1 && guess))
            selected = static_cast<int>(i);
    const auto chosen =
        FDialogs.ChooseItem(this, Str(SCodePageCaption), Str(SCodePagePrompt), items, selected);
    const std::optional<int> wanted = chosen ? numbers[static_cast<std::size_t>(*chosen)] : std::nullopt;
    if (!chosen || (current.FromGame ? wanted == current.Number : !wanted)) {
        Message(SCodePageUnchanged, TMsgDlgType::Information, mbOK);
        return;
    }
    project->SetDeclaredCodePage(wanted);
    const TProjectCodePage now = project->GetCodePage();
    ProjectsCombo->FollowSelected(project->GetPath());
    SetElidedCaption(ProjectNameLbl, Utf8(project->GetTitle()));
    if (now.FromGame == wanted.has_value() && (!wanted || now.Number == *wanted))
        FDialogs.MessageDlg(this, Str(SCodePageDone) + Utf8(project->GetTitle()), TMsgDlgType::Information,
                            mbOK);
    else
        Message(SCodePageFailed, TMsgDlgType::Error, mbOK);
}

namespace {

// EasyRPG Player's engines, in the order of EasyRpgEngineNames.
constexpr const char* EngineNames[] = {
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2000 up to 1.10"),
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2000 1.50 and 1.51"),
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2000, official English"),
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2003 before 1.05"),
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2003 1.05 to 1.09"),
    QT_TRANSLATE_NOOP("Engines", "RPG Maker 2003, official English and Steam"),
};
static_assert(std::size(EngineNames) == std::size(EasyRpgEngineNames));

} // namespace

QString EngineText(const TEngineBuild& engine) {
    QString text = engine.Family == TEngineFamily::EasyRpg
                       ? QStringLiteral("EasyRPG Player")
                       : QCoreApplication::translate("Engines", "not one this tool recognises");
    for (std::size_t i = 0; i < std::size(EasyRpgEngineNames); ++i)
        if (engine.EasyRpg == EasyRpgEngineNames[i])
            text = Utf8(engine.EasyRpg) + QStringLiteral(" \u2013 ") +
                   QCoreApplication::translate("Engines", EngineNames[i]);
    if (engine.Maniacs)
        text += QStringLiteral(", ") + QCoreApplication::translate("Engines", "with the Maniacs Patch");
    return text;
}

void TKeldrinForm::EngineClick(QObject*) {
    auto project = SelectedProjectStillThere();
    if (!project)
        return;
    const std::string current = project->GetEngineOverride();
    const std::string fromExecutable = EngineOfProjectExecutable(project->GetPath()).EasyRpg;
    // The first entry removes the choice; the rest are the player's engines with their names.
    std::vector<std::string> names{""};
    QStringList items{Str(SEngineNone)};
    int selected = 0;
    for (std::size_t i = 0; i < std::size(EasyRpgEngineNames); ++i) {
        const std::string name(EasyRpgEngineNames[i]);
        QString item =
            Utf8(name) + QStringLiteral(" \u2013 ") + QCoreApplication::translate("Engines", EngineNames[i]);
        if (name == fromExecutable)
            item += Str(SEngineFromExecutable);
        if (name == current)
            item += Str(SEngineCurrent);
        if (name == (current.empty() ? fromExecutable : current))
            selected = static_cast<int>(names.size());
        names.push_back(name);
        items.push_back(item);
    }
    const auto chosen = FDialogs.ChooseItem(this, Str(SEngineCaption), Str(SEnginePrompt), items, selected);
    if (!chosen || names[static_cast<std::size_t>(*chosen)] == current) {
        Message(SEngineUnchanged, TMsgDlgType::Information, mbOK);
        return;
    }
    const std::string& wanted = names[static_cast<std::size_t>(*chosen)];
    project->SetEngineOverride(wanted);
    if (project->GetEngineOverride() == wanted)
        FDialogs.MessageDlg(this, Str(SEngineDone) + (wanted.empty() ? Str(SEngineNone) : Utf8(wanted)),
                            TMsgDlgType::Information, mbOK);
    else
        Message(SEngineFailed, TMsgDlgType::Error, mbOK);
}

void TKeldrinForm::FormShow(QObject*) {
    ProjectsDirEdit->SetText(Utf8(ProjectsCombo->GetProjectsDir()));
}

void TKeldrinForm::EnableControls(bool on) {
    // A list whose selected project was removed stays open to the user's next pick.
    ProjectsCombo->setEnabled(on || !ProjectsCombo->SelectedRemoved().empty());
    for (QWidget* control :
         std::initializer_list<QWidget*>{RenameBtn, MoveBtn, ChRTPReqBtn, TestPlayCheck, LaunchBtn})
        control->setEnabled(on);
    if (on) {
        if (TestPlayCheck->isChecked()) {
            ShowTitleCheck->setEnabled(true);
            WindowCheck->setEnabled(true);
        }
        return;
    }
    HarmonyPatchBtn->setEnabled(false);
    IconImg->clear();
    IconImg->setToolTip(QString());
    IconImg->setAccessibleDescription(QString());
    SetElidedCaption(ProjectNameLbl, Str(SNoProjectChosen));
    ProjectNameLbl->setToolTip(QString());
    for (QLabel* label : {FilesLbl, SizeLbl, DBSizeLbl, MapCountLbl, RTPReqLbl})
        SetCaption(label, Str(SNoProjectChosen));
}

void TKeldrinForm::ProjectsDirEditChange(QObject*) {
    const auto wait = BusyCursor();
    EnableControls(false);
    ProjectsCombo->SetProjectsDir(Bytes(ProjectsDirEdit->text()));
    if (ProjectsCombo->count() > 0)
        EnableControls(true);
    else
        ShowEmptyFolderGuidance();
}

void TKeldrinForm::ShowEmptyFolderGuidance() {
    // Instead of a silent, disabled window: say why the list is empty and what to choose instead.
    const TStatus& folder = ProjectsCombo->FolderStatus();
    if (folder.Kind == TErrorKind::NotFound) {
        SetElidedCaption(ProjectNameLbl, Str(SFolderMissing));
        ProjectNameLbl->setToolTip(Str(SFolderMissingHint));
        return;
    }
    if (!folder.IsOk()) {
        SetElidedCaption(ProjectNameLbl, Str(SFolderUnreadable));
        ProjectNameLbl->setToolTip(StatusText(folder));
        return;
    }
    const bool isProject = ProjectsCombo->ProjectsDirIsProject();
    SetElidedCaption(ProjectNameLbl, Str(isProject ? SFolderIsProject : SNoProjectsInFolder));
    ProjectNameLbl->setToolTip(Str(isProject ? SFolderIsProjectHint : SNoProjectsHint));
}

void TKeldrinForm::ProjectsComboRescan(QObject* sender) {
    const auto wait = BusyCursor();
    EnableControls(false);
    // The whole folder gone is said as such, not as the one project that went with it.
    if (ProjectsCombo->count() == 0 && ProjectsCombo->FolderStatus().Kind == TErrorKind::NotFound) {
        ShowEmptyFolderGuidance();
        return;
    }
    if (const std::string& removed = ProjectsCombo->SelectedRemoved(); !removed.empty()) {
        // The panel says so; the next project is the user's to pick.
        SetElidedCaption(ProjectNameLbl, Str(SProjectRemoved));
        ProjectNameLbl->setToolTip(Utf8(removed));
        return;
    }
    if (ProjectsCombo->count() == 0) {
        ShowEmptyFolderGuidance();
        return;
    }
    EnableControls(true);
    ProjectsComboChange(sender);
}

std::optional<TProjectInfos> TKeldrinForm::SelectedProjectStillThere() {
    const TProjectEntryRef entry = ProjectsCombo->GetSelectedProject();
    if (!entry)
        return std::nullopt;
    // Another program may have deleted or renamed it since it was listed; acting on it then would
    // lead to misleading boxes.
    if (TProjectInfos::IsProjectFolder(entry->Path))
        return entry->Record();
    FDialogs.MessageDlg(this, Str(SProjectVanished) + Utf8(entry->Path), TMsgDlgType::Error, mbOK);
    if (!ProjectsCombo->Rescan())
        ProjectsComboRescan(ProjectsCombo); // the selection stayed, yet the panel must show the list as it is
    return std::nullopt;
}

void TKeldrinForm::ProjectsComboChange(QObject*) {
    ShowSelectedProject(true);
}

void TKeldrinForm::ShowSelectedProject(bool warn) {
    // Nothing is selected (index -1) exactly when there is no record to show.
    const TProjectEntryRef entry = ProjectsCombo->GetSelectedProject();
    if (!entry)
        return;
    EnableControls(true);
    const TProjectInfos project = entry->Record();
    const auto wait = BusyCursor();
    {
        const auto icon = project.GetIcon(0, true);
        const QImage image = icon ? IconToImage(*icon) : QImage();
        if (image.isNull())
            IconImg->clear();
        else
            IconImg->setPixmap(QPixmap::fromImage(
                image.size() == QSize(LargeIcon, LargeIcon)
                    ? image
                    : image.scaled(LargeIcon, LargeIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // An empty icon says nothing of why: the tooltip tells what RPG_RT.exe is when it is no program.
        const TExecutableInfo exe = DescribeProjectExecutable(project.GetPath());
        QString why = ExecutableText(exe);
        // A program: the tooltip names its engine.
        if (why.isEmpty() && exe.State == TExecutableState::Program)
            why = Str(SEngineHint) + EngineText(EngineOfProjectExecutable(project.GetPath()));
        IconImg->setToolTip(why);
        IconImg->setAccessibleDescription(why);
    }
    SetElidedCaption(ProjectNameLbl, Utf8(entry->Title));
    // One walk gives the files, the size and the maps.
    const TProjectStatistics statistics = project.GetStatistics();
    SetCaption(FilesLbl, QString::number(statistics.Files));
    SetCaption(SizeLbl, Utf8(TProjectInfos::FormatSize(statistics.Bytes)));
    const std::int64_t database = project.GetDatabaseBytes();
    SetCaption(DBSizeLbl, database < 0 ? Str(SNoDatabase) : Utf8(TProjectInfos::FormatSize(database)));
    if (warn && database < 0)
        Message(SNoDatabaseWarning, TMsgDlgType::Warning, mbOK);
    const std::int32_t maps = statistics.Maps;
    if (maps == 0) {
        SetCaption(MapCountLbl, Str(SNoMaps));
        if (warn)
            Message(SNoMapsWarning, TMsgDlgType::Warning, mbOK);
    } else {
        SetCaption(MapCountLbl, QString::number(maps));
    }
    SetCaption(RTPReqLbl, Str(project.GetRTPRequired() ? SYes : SNo));
    const std::string exe = ProjectExecutablePath(project.GetPath());
    HarmonyPatchBtn->setEnabled(Patcher.GetPatchStatus(exe.c_str()) == ZORVANE_OK);
}

void TKeldrinForm::ProjectsDirEditDblClick(QObject*) {
    ProjectsDirEdit->Browse();
}

void TKeldrinForm::RenameAction(
    const std::function<std::string(const TProjectInfos&)>& read,
    const std::function<std::optional<std::string>(TProjectInfos&, const std::string&)>& write, int caption,
    int prompt, int unchanged, int done, const std::function<QString()>& failed) {
    auto project = SelectedProjectStillThere();
    if (!project)
        return;
    const std::string current = read(*project);
    const std::string wanted = Bytes(FDialogs.InputBox(this, Str(caption), Str(prompt), Utf8(current)));
    if (wanted == current) {
        Message(unchanged, TMsgDlgType::Information, mbOK);
        return;
    }
    const std::optional<std::string> title = write(*project, wanted);
    // The renamed project stays selected, and the panel shows its title as it now reads.
    ProjectsCombo->FollowSelected(project->GetPath());
    SetElidedCaption(ProjectNameLbl, Utf8(title ? *title : project->GetTitle()));
    if (title)
        Message(done, TMsgDlgType::Information, mbOK);
    else
        FDialogs.MessageDlg(this, failed(), TMsgDlgType::Error, mbOK);
}

void TKeldrinForm::RenameBtnClick(QObject*) {
    // Why a title was refused or not written: the code page, a lock, a read-only file, a full disk.
    QString reason;
    RenameAction([](const TProjectInfos& p) { return p.GetTitle(); },
                 [&reason](TProjectInfos& p, const std::string& title) -> std::optional<std::string> {
                     try {
                         return p.SetTitle(title);
                     } catch (const EIniValueRefused& e) {
                         reason = RefusalText(e);
                     } catch (const EIniFileException& e) {
                         reason = IniWriteErrorText(e);
                     }
                     return std::nullopt;
                 },
                 SRenameCaption, SRenamePrompt, SRenameUnchanged, SRenameDone,
                 [&reason] { return Str(SRenameFailed) + Str(SRenameReason) + reason; });
}

void TKeldrinForm::MoveBtnClick(QObject*) {
    TRenameOutcome outcome;
    RenameAction([](const TProjectInfos& p) { return p.GetFolderName(); },
                 [&outcome](TProjectInfos& p, const std::string& name) -> std::optional<std::string> {
                     outcome = p.TryRenameFolder(name);
                     if (outcome.Result != TRenameResult::Done)
                         return std::nullopt;
                     return p.GetTitle();
                 },
                 SMoveCaption, SMovePrompt, SMoveUnchanged, SMoveDone,
                 [&outcome] { return MoveFailureText(outcome); });
}

QString MoveFailureText(const TRenameOutcome& outcome) {
    switch (outcome.Result) {
    case TRenameResult::Exists:
        return Str(SMoveExists);
    case TRenameResult::NoPermission:
        return Str(SMoveNoPermission);
    case TRenameResult::ProjectGone:
        return Str(SMoveProjectGone);
    case TRenameResult::ForbiddenCharacter:
        return Str(SMoveFailed);
    case TRenameResult::EmptyName:
        return Str(SMoveEmptyName);
    case TRenameResult::ForbiddenName:
        // The rules of the whole name are not the characters the box above names: they say their own.
        return Str(SMoveNameRefused) + SentenceText(NameRuleText(outcome.Problem));
    case TRenameResult::TooLong:
        return Str(SMoveOtherError) + StatusReason(TStatus::Fail(TErrorKind::NameTooLong, {}));
    case TRenameResult::OtherError:
        return Str(SMoveOtherError) + StatusText(outcome.Status);
    case TRenameResult::Done:
        break;
    }
    return Str(SMoveFailed);
}

void TKeldrinForm::ChRTPReqBtnClick(QObject*) {
    auto project = SelectedProjectStillThere();
    if (!project)
        return;
    const bool current = project->GetRTPRequired();
    const int answer = Message(SRtpQuestion, TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel);
    const bool wanted = answer == mrYes ? true : answer == mrNo ? false : current;
    if (wanted == current) {
        Message(SRtpUnchanged, TMsgDlgType::Information, mbOK);
        return;
    }
    project->SetRTPRequired(wanted);
    ProjectsCombo->FollowSelected(project->GetPath());
    if (project->GetRTPRequired() == wanted) {
        Message(SRtpDone, TMsgDlgType::Information, mbOK);
        SetCaption(RTPReqLbl, Str(wanted ? SYes : SNo));
    } else {
        Message(SRtpFailed, TMsgDlgType::Error, mbOK);
    }
}

void TKeldrinForm::LaunchBtnClick(QObject*) {
    auto project = SelectedProjectStillThere();
    if (!project)
        return;
    // Busy until the start succeeded or failed.
    std::optional<TOverrideCursor> wait(std::in_place, Qt::WaitCursor);
    // Windows' shell tells the user itself when a program cannot start; here the window does.
    const TStartOutcome started = project->Launch(TestPlayCheck->isChecked(), ShowTitleCheck->isChecked(),
                                                  WindowCheck->isChecked(), Environment);
    wait.reset();
    if (!started.IsOk()) {
        FDialogs.MessageDlg(this, StartFailureText(started), TMsgDlgType::Error, mbOK);
        return;
    }
    // The player takes a moment to show its window: the busy cursor says the game is on its way.
    FStartingGame = std::make_unique<TOverrideCursor>(Qt::BusyCursor);
    QTimer::singleShot(GameStartFeedbackMs, this, [this] { FStartingGame.reset(); });
}

void TKeldrinForm::HarmonyPatchBtnClick(QObject*) {
    auto project = SelectedProjectStillThere();
    if (!project || !SelLangDlg)
        return;
    SelLangDlg->CentreOn(*this);
    SelLangDlg->SetItemIndex(1);
    if (FDialogs.ShowModal(*SelLangDlg) != mrOk) {
        Message(SPatchCancelled, TMsgDlgType::Information, mbOK);
        return;
    }
    const std::int32_t language = SelLangDlg->ItemIndex();
    const std::string exe = ProjectExecutablePath(project->GetPath());
    const std::int32_t patched = Patcher.PatchFile(exe.c_str(), language);
    ProjectsCombo->FollowSelected(project->GetPath());
    if (patched == ZORVANE_OK) {
        Message(SPatchDone, TMsgDlgType::Information, mbOK);
        HarmonyPatchBtn->setEnabled(false);
    } else {
        Message(SPatchFailed, TMsgDlgType::Error, mbOK);
    }
}

} // namespace keldrin
