// The window speaks one language: under German and under Japanese, every box and dialog the window opens
// is looked at, and a text of the English sources that shows untranslated fails the test. A string that
// was never put through the translations shows up here, not in a screenshot.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <filesystem>
#include <set>

#include "WindowSupport.h"
#include "project/ProjectInfos.h"
#include "game/GameData.h"
#include "window/CheckGameDlg.h"
#include "window/DirectoryEdit.h"
#include "window/PatchLangUnit.h"
#include "window/ReleaseDlg.h"
#include "window/Translations.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// The lines of the English sources that a language translates into something else (a line its
// translation keeps, as a name or "OK", may show as it is), accelerators left out.
std::vector<QString> EnglishLines(const QString& language) {
    QFile file(QStringLiteral(KELDRIN_TRANSLATIONS "/keldrin_") + language + QStringLiteral(".ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    std::vector<QString> lines;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements).remove(QLatin1Char('&'));
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).remove(QLatin1Char('&'));
            EXPECT_FALSE(translation.isEmpty()) << "untranslated: " << source.toStdString();
            for (QString line : source.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
                line = line.trimmed();
                // Short pieces (units, "%1") say nothing of the language.
                if (line.size() >= 5 && !translation.contains(line))
                    lines.push_back(line);
            }
        }
    }
    return lines;
}

// Every text a person sees in the widget and its children: captions, labels, buttons, group titles,
// list entries, the context menu.
QStringList VisibleTexts(const QWidget& widget) {
    QStringList texts{widget.windowTitle()};
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts.push_back(label->text());
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>())
        texts.push_back(button->text());
    for (const QGroupBox* box : widget.findChildren<QGroupBox*>())
        texts.push_back(box->title());
    for (const QListWidget* list : widget.findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text());
    for (const QAction* action : widget.actions())
        texts.push_back(action->text());
    return texts;
}

// No line of the English sources shows in any of the texts; `theirs` are words of the user's disk
// (paths, the editors' folder names), taken out first.
void ExpectNoEnglish(const QStringList& seen, const std::vector<QString>& english,
                     const QStringList& theirs) {
    for (QString text : seen) {
        for (const QString& words : theirs)
            text.remove(words);
        text.remove(QLatin1Char('&'));
        for (const QString& line : english)
            EXPECT_FALSE(text.contains(line))
                << "\"" << line.toStdString() << "\" shows untranslated in \"" << text.toStdString() << "\"";
    }
}

template <typename T> bool WaitUntilDone(const T& dialog) {
    for (int i = 0; i < 3000 && dialog.Running(); ++i)
        QTest::qWait(10);
    QTest::qWait(20); // what the worker queued last
    return !dialog.Running();
}

class Languages : public TWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        LoadLanguage(QLocale(QStringLiteral("en_US")));
        TWindowTest::TearDown();
    }
};

} // namespace

TEST_P(Languages, EveryBoxAndDialogSpeaksTheDesktopsLanguage) {
    const QString locale = QString::fromUtf8(GetParam());
    ASSERT_EQ(LoadLanguage(QLocale(locale)), locale.left(2));
    const std::vector<QString> english = EnglishLines(locale.left(2));
    ASSERT_GT(english.size(), 100u);

    MakeGame("Hero", "The Hero", false, 0);
    TKeldrinForm form(FDialogs, TFakePatcher::Functions());
    form.SelLangDlg = new TSelLangDlg(&form);
    form.show();
    QStringList seen = VisibleTexts(form);
    // What the boxes were asked to show, and the dialogs as they are open.
    FDialogs.ModalAnswers.push_back([&](QDialog& dialog) {
        seen += VisibleTexts(dialog);
        return int(mrOk);
    });
    FDialogs.InputAnswers = {"New Title", "New Folder"};
    FDialogs.ChoiceAnswers = {1};
    form.RenameBtn->click();
    form.MoveBtn->click();
    FDialogs.MessageAnswers = {mrNo};
    form.ChRTPReqBtn->click();
    form.HarmonyPatchBtn->setEnabled(true);
    form.HarmonyPatchBtn->click();
    FDialogs.ModalAnswers.push_back([&](QDialog& dialog) {
        seen += VisibleTexts(dialog);
        return int(mrOk);
    });
    for (const char* name : {"CodePageAction", "EngineAction", "AboutAction", "ReleaseAction"})
        form.findChild<QAction*>(QString::fromUtf8(name))->trigger();
    TCheckGameDlg check(form.ProjectsCombo->GetSelectedProject()->GetPath(), {}, {}, &form);
    seen += VisibleTexts(check);
    // Why a name is refused, and why the settings are not written (a link out of the project).
    FDialogs.InputAnswers = {"Ende.", ".x", "Titel"};
    form.MoveBtn->click();
    form.MoveBtn->click();
    const std::string settings = form.ProjectsCombo->GetSelectedProject()->GetPath() + "/RPG_RT.ini";
    std::filesystem::rename(settings, FDir / "outside.ini");
    std::filesystem::create_symlink(FDir / "outside.ini", settings);
    form.RenameBtn->click();
    const QString neverWritten = QCoreApplication::translate(
        "Reasons", "it is a link to a file outside the project folder, which is never written");
    EXPECT_TRUE(FDialogs.Calls.back().Text.contains(neverWritten))
        << FDialogs.Calls.back().Text.toStdString();
    std::filesystem::remove_all(form.ProjectsCombo->GetSelectedProject()->GetPath());
    form.LaunchBtn->click(); // the project vanished: its box
    seen += VisibleTexts(form);
    form.ProjectsDirEdit->SetText(Q(FDir / "missing"));
    seen += VisibleTexts(form);
    for (const TFakeDialogs::TCall& call : FDialogs.Calls)
        seen += QStringList{call.Text, call.Caption, call.Preset};
    ASSERT_GE(FDialogs.Calls.size(), 17u);

    // Paths are the user's, not the window's words.
    ExpectNoEnglish(seen, english, {Q(Projects())});
}

// A release and standalone that fail on the disk say why in the desktop's language, and the check's
// kinds of files are named in it, with the editors' folder beside them.
TEST_P(Languages, AFailedReleaseOrStandaloneSaysWhyInTheDesktopsLanguage) {
    const QString locale = QString::fromUtf8(GetParam());
    ASSERT_EQ(LoadLanguage(QLocale(locale)), locale.left(2));
    const std::vector<QString> english = EnglishLines(locale.left(2));
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    QStringList seen;
    auto translated = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text);
    };

    // A release with files missing everywhere, then with them allowed into a folder whose parent is gone.
    const std::string game2003 = Projects() + "/Game2003";
    CopyTree(games + "/Game2003", game2003);
    TReleaseDlg release(
        game2003, CheckSettingsOf(TProjectInfos(game2003)),
        [&](bool, const std::vector<std::string>&) {
            return std::vector<TRuntimePackageFolder>{{games + "/rtp2003", "--rtp"}};
        },
        [](const QString&, const QString&) { return std::optional<QString>(); });
    release.OutputEdit->SetText(Q(FDir / "gone/out"));
    release.ReleaseBtn->click();
    ASSERT_TRUE(WaitUntilDone(release));
    EXPECT_FALSE(release.Done());
    const QString missing = release.SummaryMemo->toPlainText();
    EXPECT_TRUE(missing.contains(QStringLiteral("\n  Frame/frameB"))) << missing.toStdString();
    seen << release.StatusLbl->text() << missing;
    release.AllowMissingCheck->setChecked(true);
    release.ReleaseBtn->click();
    ASSERT_TRUE(WaitUntilDone(release));
    EXPECT_FALSE(release.Done());
    const QString gone = release.SummaryMemo->toPlainText();
    EXPECT_TRUE(gone.contains(Q(FDir / "gone/out") + QStringLiteral(": ") +
                              translated("Reasons", "no such file or folder")))
        << gone.toStdString();
    seen << release.StatusLbl->text() << gone;
    EXPECT_FALSE(std::filesystem::exists(FDir / "gone"));

    // Standalone, where the project has a file of the name of a folder the copies go into: what was
    // copied before it is taken out again, and the box says why.
    const std::string game2000 = Projects() + "/Game2000";
    CopyTree(games + "/Game2000", game2000);
    CompleteGame2000(game2000);
    WriteFile(game2000 + "/Monster", "in the way");
    const std::vector<std::string> before = FolderTree(game2000);
    TCheckOptions options;
    options.Packages = [&](bool) {
        return std::vector<TRuntimePackageFolder>{{games + "/rtp2000", "--rtp"}};
    };
    TCheckGameDlg check(game2000, CheckSettingsOf(TProjectInfos(game2000)), options, nullptr, &FDialogs);
    ASSERT_TRUE(WaitUntilDone(check));
    ASSERT_TRUE(check.StandaloneBtn->isEnabled());
    FDialogs.MessageAnswers = {mrYes, mrOk};
    check.StandaloneBtn->click();
    const std::vector<QString> boxes = FDialogs.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(FDialogs.Calls.back().Type, TMsgDlgType::Error);
    EXPECT_TRUE(
        boxes.back().contains(Q(game2000 + "/Monster: ") + translated("Reasons", "the name is taken")))
        << boxes.back().toStdString();
    EXPECT_EQ(FolderTree(game2000), before);
    seen << boxes.back();

    // The kinds of files in the report.
    const QString music = locale.startsWith(QLatin1String("de"))
                              ? QStringLiteral("Musik (Music)")
                              : QStringLiteral("\u97F3\u697D\uFF08Music\uFF09");
    EXPECT_EQ(check.ReportTree->findItems(music, Qt::MatchExactly).size(), 1);
    QStringList folders;
    for (int i = 0; i < check.ReportTree->topLevelItemCount(); ++i)
        seen << check.ReportTree->topLevelItem(i)->text(0) << check.ReportTree->topLevelItem(i)->text(1);
    for (int k = 0; k < AssetKindCount; ++k) {
        const QString folder = Q(std::string(AssetFolder(static_cast<TAssetKind>(k))));
        folders << QStringLiteral("(") + folder + QLatin1Char(')')
                << QStringLiteral("\uFF08") + folder + QChar(0xFF09);
    }
    ExpectNoEnglish(seen, english, QStringList{Q(Projects()), Q(FDir.Path())} + folders);
}

INSTANTIATE_TEST_SUITE_P(, Languages, ::testing::Values("de_DE", "ja_JP"));
