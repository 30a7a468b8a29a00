// The real boxes, driven by keys as a user drives them: captions, button texts, default button and Esc.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <tuple>

#include "WindowSupport.h"
#include "window/Dialogs.h"
#include "window/PatchLangUnit.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Runs `act` on the modal box as soon as it is up.
void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* box = QApplication::activeModalWidget(); box && box->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

std::vector<QString> ButtonTexts(QWidget* box) {
    std::vector<QString> texts;
    for (QPushButton* b : box->findChildren<QPushButton*>())
        texts.push_back(b->text());
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

TEST(RealBoxes, MessageBoxCaptionsButtonsDefaultAndEscape) {
    TQtDialogs dialogs;
    struct TCase {
        TMsgDlgType Type;
        unsigned Buttons;
        const char* Caption;
        std::vector<QString> Texts;
        const char* Default;
        std::function<void(QWidget*)> Press;
        int Result;
    };
    auto key = [](Qt::Key k) { return [k](QWidget* box) { QTest::keyClick(box, k); }; };
    auto close = [](QWidget* box) { box->close(); };
    const TCase cases[] = {
        {TMsgDlgType::Confirmation,
         mbYes | mbNo | mbCancel,
         "Bestätigung",
         {"&Ja", "&Nein", "Abbrechen"},
         "&Ja",
         key(Qt::Key_Escape),
         mrCancel},
        {TMsgDlgType::Confirmation,
         mbYes | mbNo | mbCancel,
         "Bestätigung",
         {"&Ja", "&Nein", "Abbrechen"},
         "&Ja",
         key(Qt::Key_Return),
         mrYes},
        {TMsgDlgType::Confirmation,
         mbYes | mbNo,
         "Bestätigung",
         {"&Ja", "&Nein"},
         "&Ja",
         key(Qt::Key_Escape),
         mrNo},
        {TMsgDlgType::Confirmation, mbYes | mbNo, "Bestätigung", {"&Ja", "&Nein"}, "&Ja", close, mrCancel},
        {TMsgDlgType::Warning, mbOK, "Warnung", {"OK"}, "OK", key(Qt::Key_Escape), mrOk},
        {TMsgDlgType::Error,
         mbOK | mbCancel,
         "Fehler",
         {"Abbrechen", "OK"},
         "OK",
         key(Qt::Key_Escape),
         mrCancel},
        {TMsgDlgType::Information, mbOK, "Informationen", {"OK"}, "OK", key(Qt::Key_Return), mrOk},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.Caption));
            EXPECT_EQ(box->text(), "Line one\nLine two");
            EXPECT_EQ(ButtonTexts(box), c.Texts);
            ASSERT_TRUE(box->defaultButton());
            EXPECT_EQ(box->defaultButton()->text(), c.Default);
            c.Press(box);
        });
        EXPECT_EQ(dialogs.MessageDlg(nullptr, "Line one\r\nLine two", c.Type, c.Buttons), c.Result);
    }
}

TEST(RealBoxes, InputBoxGivesTheTypedTextOrThePreset) {
    TQtDialogs dialogs;
    auto inspect = [](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "Rename Project");
        EXPECT_EQ(ButtonTexts(box), (std::vector<QString>{"Abbrechen", "OK"}));
        auto* edit = box->findChild<QLineEdit*>();
        EXPECT_EQ(edit->selectedText(), "The Hero");
        EXPECT_EQ(edit->maxLength(), 255);
        EXPECT_TRUE(box->findChild<QLabel*>()->wordWrap());
        return edit;
    };
    WhenModal([&](QWidget* box) {
        QLineEdit* edit = inspect(box);
        QTest::keyClicks(edit, " A  new title ");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.InputBox(nullptr, "Rename Project", "Please enter:", "The Hero"), " A  new title ");
    WhenModal([&](QWidget* box) {
        QLineEdit* edit = inspect(box);
        QTest::keyClicks(edit, "Other");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.InputBox(nullptr, "Rename Project", "Please enter:", "The Hero"), "The Hero");
    WhenModal([&](QWidget* box) {
        QTest::keyClicks(inspect(box), "Other");
        box->close();
    });
    EXPECT_EQ(dialogs.InputBox(nullptr, "Rename Project", "Please enter:", "The Hero"), "The Hero");
}

TEST(RealBoxes, LanguageDialogConfirmsWithEnterAndCancelsWithEsc) {
    TQtDialogs dialogs;
    TSelLangDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select Language");
    EXPECT_EQ(dialog.size(), QSize(305, 153));
    EXPECT_EQ(dialog.SelLangGrp->title(), "Select the language");
    EXPECT_EQ(dialog.ItemIndex(), 1);
    EXPECT_TRUE(dialog.SelLangLbl->text().contains("\n\n"));

    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(dialogs.ShowModal(dialog), mrOk);
    EXPECT_EQ(dialog.ItemIndex(), 1);

    WhenModal([&](QWidget*) {
        QTest::mouseClick(dialog.GermanItem, Qt::LeftButton);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.ShowModal(dialog), mrOk);
    EXPECT_EQ(dialog.ItemIndex(), 0);

    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.ShowModal(dialog), mrCancel);
    WhenModal([&](QWidget*) { QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton); });
    EXPECT_EQ(dialogs.ShowModal(dialog), mrCancel);
    WhenModal([](QWidget* box) { box->close(); });
    EXPECT_EQ(dialogs.ShowModal(dialog), mrCancel);

    // An arrow key selects the button it moves to, so arrow and Enter patch in the language chosen.
    for (const auto& [from, key, to] : {std::tuple{1, Qt::Key_Up, 0}, std::tuple{0, Qt::Key_Down, 1}}) {
        SCOPED_TRACE(to);
        dialog.SetItemIndex(from);
        WhenModal([&, from = from, key = key](QWidget* box) {
            (from == 0 ? dialog.GermanItem : dialog.EnglishItem)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.ShowModal(dialog), mrOk);
        EXPECT_EQ(dialog.ItemIndex(), to);
    }
}

TEST(RealBoxes, FolderDialogShowsItsWholeInstruction) {
    TQtDialogs dialogs;
    const QString instruction =
        QStringLiteral("Select a folder which contains one or more RPG Maker projects. "
                       "Don't select the directory of the project itself!");
    QString shown;
    bool wraps = false;
    WhenModal([&](QWidget* dialog) {
        if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("InstructionLabel"))) {
            shown = label->text();
            wraps = label->wordWrap() && label->isVisible();
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(dialogs.BrowseForFolder(nullptr, instruction, QDir::rootPath()));
    EXPECT_EQ(shown, instruction);
    EXPECT_TRUE(wraps);
}
