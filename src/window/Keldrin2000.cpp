// Keldrin 2000: the main window over the projects of an RPG Maker 2000/2003 projects folder.
#include <QApplication>

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/Environment.h"
#include "platform/FileWriter.h"
#include "window/Dialogs.h"
#include "window/KeldrinUnit.h"
#include "window/FormStyle.h"
#include "window/PatchLangUnit.h"
#include "window/ProjectsCombo.h"
#include "window/QuitAfterFirstPaint.h"
#include "window/Translations.h"
#include "project/RM2kMain.h"

using namespace keldrin;

int main(int argc, char** argv) {
    // In-place writes keep a journal; one that a killed run left is undone before any file is touched.
    SetWriteJournalFolder(UserWriteJournalFolder(TEnvironment::FromProcess()));
    for (const std::string& note : RecoverInterruptedWrites().Notes)
        std::cerr << "Keldrin2000: " << note << '\n';
    QApplication app(argc, argv);
    // The desktop's language, where the window has it; English otherwise.
    const std::optional<std::string> desktopLanguage = UserInterfaceLanguage();
    LoadLanguage(desktopLanguage ? QLocale(Utf8(*desktopLanguage)) : QLocale::system());
    // The window and every box carry the program's icon; desktops group windows by this class name.
    QGuiApplication::setDesktopFileName(QStringLiteral("keldrin2000"));
    QApplication::setWindowIcon(ProgramIcon());
    TQtDialogs dialogs;
    // The window shows its first project before the rest of a large folder is read.
    TProjectsCombo::SetFirstPaintFirst(true);
    std::unique_ptr<TKeldrinForm> form;
    try {
        form = std::make_unique<TKeldrinForm>(dialogs);
        // The form owns the dialog, as Qt's parent: it goes with the form.
        form->SelLangDlg = new TSelLangDlg(form.get());
    } catch (const std::exception& e) {
        dialogs.ShowException(
            nullptr, Str(SApplicationError),
            Str(SExceptionInModule).arg(QCoreApplication::applicationName(), QString::fromUtf8(e.what())));
        return 1;
    }
    // For benchmarks of the start: the whole process up to the first paint of the window.
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-first-paint")))
        QuitAfterFirstPaint(*form);
    form->show();
    return app.exec();
}
