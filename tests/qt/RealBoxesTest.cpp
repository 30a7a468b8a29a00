// The real boxes, driven by keys as a user drives them: captions, button texts, default button and Esc.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "WindowSupport.h"
#include "window/Dialogs.h"
#include "window/FormStyle.h"
#include "window/PatchLangUnit.h"
#include "window/Translations.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Runs `act` on the modal box as soon as it is up and active. A box's mnemonics (Alt+Y) reach it only
// once it is the active window, which a loaded machine makes a while after it is shown: pressed
// earlier, they went nowhere and the box waited for ever. Past two seconds it acts all the same, so a
// box that never becomes active fails its test instead of hanging it.
void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ticks] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (!box->isActiveWindow() && ++*ticks < 400) {
            box->activateWindow();
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(box);
        // A key the box did not take leaves it open and the test waiting for ever: after five seconds
        // it fails and the box is closed.
        QTimer::singleShot(5000, box, [box] {
            if (box->isVisible()) {
                ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" stayed open";
                box->close();
            }
        });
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

// In each language of the window: the captions, the buttons, the default, Esc, closing, and the
// accelerators of Yes and No (J and N under German, Y and N under English and Japanese).
TEST(RealBoxes, MessageBoxCaptionsButtonsDefaultAndEscape) {
    TQtDialogs dialogs;
    struct TLanguage {
        const char* Locale;
        std::vector<const char*> Captions; // confirmation, warning, error, information
        const char *Yes, *No, *Cancel;
        Qt::Key YesKey, NoKey;
    };
    const TLanguage languages[] = {
        {"en_US",
         {"Confirmation", "Warning", "Error", "Information"},
         "&Yes",
         "&No",
         "Cancel",
         Qt::Key_Y,
         Qt::Key_N},
        {"de_DE",
         {"Bestätigung", "Warnung", "Fehler", "Informationen"},
         "&Ja",
         "&Nein",
         "Abbrechen",
         Qt::Key_J,
         Qt::Key_N},
        {"ja_JP",
         {"確認", "警告", "エラー", "情報"},
         "はい(&Y)",
         "いいえ(&N)",
         "キャンセル",
         Qt::Key_Y,
         Qt::Key_N},
    };
    struct TCase {
        TMsgDlgType Type;
        unsigned Buttons;
        int Caption;
        std::function<void(QWidget*, const TLanguage&)> Press;
        int Result;
    };
    auto key = [](Qt::Key k) { return [k](QWidget* box, const TLanguage&) { QTest::keyClick(box, k); }; };
    auto close = [](QWidget* box, const TLanguage&) { box->close(); };
#ifdef _WIN32
    // Qt for Windows matches a shortcut by the key event's native virtual key, which a key made up by
    // the test does not carry: there the mnemonic is found on its button, which is then clicked.
    auto mnemonic = [](QWidget* box, Qt::Key k) {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->shortcut() == QKeySequence(Qt::AltModifier | k))
                return b->click();
        ADD_FAILURE() << "no button with the mnemonic Alt+" << QKeySequence(k).toString().toStdString();
    };
#else
    auto mnemonic = [](QWidget* box, Qt::Key k) { QTest::keyClick(box, k, Qt::AltModifier); };
#endif
    auto yes = [mnemonic](QWidget* box, const TLanguage& l) { mnemonic(box, l.YesKey); };
    auto no = [mnemonic](QWidget* box, const TLanguage& l) { mnemonic(box, l.NoKey); };
    const TCase cases[] = {
        {TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0, key(Qt::Key_Escape), mrCancel},
        {TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0, key(Qt::Key_Return), mrYes},
        {TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0, no, mrNo},
        {TMsgDlgType::Confirmation, mbYes | mbNo, 0, yes, mrYes},
        {TMsgDlgType::Confirmation, mbYes | mbNo, 0, key(Qt::Key_Escape), mrNo},
        {TMsgDlgType::Confirmation, mbYes | mbNo, 0, close, mrCancel},
        {TMsgDlgType::Warning, mbOK, 1, key(Qt::Key_Escape), mrOk},
        {TMsgDlgType::Error, mbOK | mbCancel, 2, key(Qt::Key_Escape), mrCancel},
        {TMsgDlgType::Information, mbOK, 3, key(Qt::Key_Return), mrOk},
    };
    for (const TLanguage& language : languages) {
        SCOPED_TRACE(language.Locale);
        ASSERT_EQ(LoadLanguage(QLocale(QString::fromUtf8(language.Locale))),
                  QString::fromUtf8(language.Locale).left(2));
        for (const TCase& c : cases) {
            const QString caption = QString::fromUtf8(language.Captions[static_cast<std::size_t>(c.Caption)]);
            SCOPED_TRACE(caption.toStdString() + " " + std::to_string(c.Result));
            std::vector<QString> texts;
            if (c.Buttons & mbYes)
                texts.push_back(QString::fromUtf8(language.Yes));
            if (c.Buttons & mbNo)
                texts.push_back(QString::fromUtf8(language.No));
            if (c.Buttons & mbOK)
                texts.push_back("OK");
            if (c.Buttons & mbCancel)
                texts.push_back(QString::fromUtf8(language.Cancel));
            std::sort(texts.begin(), texts.end());
            WhenModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_TRUE(box);
                EXPECT_EQ(box->windowTitle(), caption);
                // A screen reader names the box's icon by its kind.
                QStringList images;
                for (QLabel* label : box->findChildren<QLabel*>())
                    if (!label->pixmap().isNull())
                        images << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
                EXPECT_EQ(images, QStringList{caption});
                EXPECT_EQ(box->text(), "Line one\nLine two");
                EXPECT_EQ(ButtonTexts(box), texts);
                ASSERT_TRUE(box->defaultButton());
                EXPECT_EQ(box->defaultButton()->text(),
                          (c.Buttons & mbOK) ? QString("OK") : QString::fromUtf8(language.Yes));
                c.Press(box, language);
            });
            EXPECT_EQ(dialogs.MessageDlg(nullptr, "Line one\r\nLine two", c.Type, c.Buttons), c.Result);
        }
    }
    LoadLanguage(QLocale(QStringLiteral("en_US")));
}

TEST(RealBoxes, InputBoxGivesTheTypedTextOrThePreset) {
    TQtDialogs dialogs;
    auto inspect = [](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "Rename Project");
        EXPECT_EQ(ButtonTexts(box), (std::vector<QString>{"Cancel", "OK"}));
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
    // The focus starts on the checked option, so that Space keeps the choice.
    for (int index : {0, 1}) {
        dialog.SetItemIndex(index);
        WhenModal([&](QWidget* box) {
            EXPECT_EQ(QApplication::focusWidget(), index == 0 ? dialog.GermanItem : dialog.EnglishItem);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.ShowModal(dialog), mrOk);
        EXPECT_EQ(dialog.ItemIndex(), index);
    }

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

namespace {

// The last line of each paragraph of a wrapping label's text at a width, as Qt breaks it.
QStringList LastLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine last;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            last = line;
        }
        layout.endLayout();
        lines.push_back(paragraph.mid(last.textStart(), last.textLength()).remove(QChar(0x2060)).trimmed());
    }
    return lines;
}

} // namespace

TEST(RealBoxes, JapaneseParagraphsEndInNoLineOfOneCharacter) {
    const QString japanese = QString::fromUtf8(
        "\u30D7\u30ED\u30B8\u30A7\u30AF\u30C8\u30D5\u30A9\u30EB\u30C0\u306E\u540D\u524D\u3092\u5909\u66F4"
        "\u3067\u304D\u307E\u305B\u3093\u3067\u3057\u305F\u3002\n\u540D\u524D\u306E\u672B\u5C3E\u306E\u70B9"
        "\u3084\u7A7A\u767D\u306F Windows \u304C\u53D6\u308A\u9664\u304D\u307E\u3059");
    const QString joined = WithoutOrphans(japanese);
    const QFont font = QApplication::font();
    int orphans = 0;
    for (int width = 40; width <= 600; ++width) {
        for (const QString& line : LastLines(japanese, font, width))
            orphans += line.size() == 1;
        for (const QString& line : LastLines(joined, font, width))
            EXPECT_GT(line.size(), 1) << width;
    }
    EXPECT_GT(orphans, 0); // the widths meet the fault in the text as it is
    // Text that breaks only at blanks is left as it is.
    for (const char* text : {"Your project folder could not be renamed.\r\nThe reason: the disk is full.",
                             "\u00DCbung macht den Meister.", "x", ""})
        EXPECT_EQ(WithoutOrphans(QString::fromUtf8(text)), QString::fromUtf8(text));

    // A real box lays the text out so at the width it takes.
    TQtDialogs dialogs;
    QStringList shown;
    WhenModal([&](QWidget* box) {
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = LastLines(label->text(), label->font(), label->contentsRect().width());
        static_cast<QMessageBox*>(box)->done(0);
    });
    dialogs.MessageDlg(nullptr, japanese, TMsgDlgType::Error, mbOK);
    ASSERT_EQ(shown.size(), 2);
    for (const QString& line : shown)
        EXPECT_GT(line.size(), 1) << line.toStdString();
}
