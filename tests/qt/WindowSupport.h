#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "TestSupport.h"
#include "window/Dialogs.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "window/DirectoryEdit.h"
#include "window/KeldrinUnit.h"
#include "window/ProjectsCombo.h"

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace keldrin::test {

// Answers the window's boxes as a script says and records what they were asked.
class TFakeDialogs final : public IDialogs {
public:
    struct TCall {
        std::string Kind; // "message", "exception", "browse", "input", "modal"
        QString Text;     // message text, input prompt, browse start
        TMsgDlgType Type = TMsgDlgType::Information;
        unsigned Buttons = 0;
        QString Caption;
        QString Preset;
    };
    std::vector<TCall> Calls;
    std::deque<int> MessageAnswers;                        // default mrOk
    std::deque<QString> FolderAnswers;                     // a null QString, and the default: cancelled
    std::deque<QString> InputAnswers;                      // a null QString, and the default: cancelled
    std::deque<std::function<int(QDialog&)>> ModalAnswers; // default: cancelled
    // Runs while a box of any kind is open, to look at the window or change the disk at that moment.
    std::function<void(const TCall&)> WhileOpen;

    int MessageDlg(QWidget*, const QString& text, TMsgDlgType type, unsigned buttons) override {
        Calls.push_back({"message", text, type, buttons, {}, {}});
        Opened();
        return Next(MessageAnswers, int(mrOk));
    }
    void ShowException(QWidget*, const QString& title, const QString& text) override {
        Calls.push_back({"exception", text, TMsgDlgType::Error, mbOK, title, {}});
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString& instruction,
                                           const QString& start) override {
        Calls.push_back({"browse", start, {}, 0, instruction, {}});
        const QString answer = Next(FolderAnswers, QString());
        return answer.isNull() ? std::nullopt : std::optional(answer);
    }
    QString InputBox(QWidget*, const QString& caption, const QString& prompt,
                     const QString& preset) override {
        Calls.push_back({"input", prompt, {}, 0, caption, preset});
        Opened();
        const QString answer = Next(InputAnswers, QString());
        return answer.isNull() ? preset : answer;
    }
    std::deque<std::optional<int>> ChoiceAnswers; // default: cancelled
    std::optional<int> ChooseItem(QWidget*, const QString& caption, const QString& prompt,
                                  const QStringList& items, int current) override {
        Calls.push_back({"choose", prompt, {}, 0, caption, items.join(QLatin1Char('\n'))});
        Opened();
        LastItems = items;
        LastCurrent = current;
        return Next(ChoiceAnswers, std::optional<int>());
    }
    std::deque<QString> SaveAnswers; // a null QString, and the default: cancelled
    std::optional<QString> SaveFileName(QWidget*, const QString& caption, const QString& suggested) override {
        Calls.push_back({"save", suggested, {}, 0, caption, {}});
        Opened();
        const QString answer = Next(SaveAnswers, QString());
        return answer.isNull() ? std::nullopt : std::optional(answer);
    }
    QStringList LastItems;
    int LastCurrent = -1;
    int ShowModal(QDialog& form) override {
        Calls.push_back({"modal", form.windowTitle(), {}, 0, {}, {}});
        Opened();
        if (ModalAnswers.empty())
            return mrCancel;
        auto answer = ModalAnswers.front();
        ModalAnswers.pop_front();
        return answer(form);
    }

    // The texts of the message boxes, in order.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const TCall& c : Calls)
            if (c.Kind == "message")
                texts.push_back(c.Text);
        return texts;
    }

private:
    void Opened() {
        if (WhileOpen)
            WhileOpen(Calls.back());
    }
    template <typename T> static T Next(std::deque<T>& queue, T otherwise) {
        if (queue.empty())
            return otherwise;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// A path spelled as the platform spells it, the way the window answers with it: with "\\" on Windows.
inline std::string Native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// The patcher library played by the test: a status and a result to give, and the calls it got.
struct TFakePatcher {
    static inline std::int32_t Status = 1;
    static inline std::int32_t Result = 1;
    static inline std::vector<std::string> StatusPaths;
    static inline std::vector<std::pair<std::string, std::int32_t>> PatchCalls;
    // Paths containing this text answer Status; all others answer 0.
    static inline std::string Patchable = "";

    static std::int32_t GetPatchStatus(const char* path) {
        StatusPaths.emplace_back(path);
        return std::string(path).find(Patchable) != std::string::npos ? Status : 0;
    }
    static std::int32_t PatchFile(const char* path, std::int32_t language) {
        PatchCalls.emplace_back(path, language);
        return Result;
    }
    static TPatcherFunctions Functions() {
        Status = 1;
        Result = 1;
        Patchable.clear();
        StatusPaths.clear();
        PatchCalls.clear();
        return {&GetPatchStatus, &PatchFile};
    }
};

// Editors' settings that name Projects() as the projects folder, for the test's time: on Linux a Wine
// prefix whose RPG Maker 2003 settings name C:\Projects, made the prefix of this process; on Windows the
// user's registry, as it was before afterwards.
class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Projects() const { return Native(FDir / "pfx/drive_c/Projects"); }
    // Changes the projects folder the editors' settings name (at first the one that is Projects()), as
    // the editor writes it.
    void SetEditorsProjectsFolder(const std::string& windowsPath);
    // A project folder under `parent` (default: the projects folder).
    std::string MakeGame(const std::string& name, const std::string& title, bool database = true,
                         int maps = 1, bool executable = true, const std::string& parent = "");
    QString Q(const std::string& text) const { return QString::fromUtf8(text.c_str()); }

    TTempDir FDir;
    TFakeDialogs FDialogs;

private:
    std::optional<std::string> FOldPrefix; // WINEPREFIX on Linux, the registry's value on Windows
};

} // namespace keldrin::test
