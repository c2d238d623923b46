/*
 * Answers dialog calls at once from values a test has filled in beforehand, and logs questions in
 * public vectors that the test reads back. Queued answers are used up from the front, one per
 * call, while FontAnswer stays in place and serves every font and family call alike. A missing
 * answer means cancel or no, and the caller's variable is then left as it was. Progress objects
 * hold a reference to the dialogs that opened them and report into its lists and counter, so the
 * dialogs must outlive them.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Dialogs.h"

// Dialogs answered from scripts instead of the user; every question is recorded.
class TFakeDialogs final : public Raskelt::IDialogs {
public:
    struct TMessage {
        std::string Text;
        std::string Caption;
        std::string Detail;
    };

    std::optional<Raskelt::TFont> FontAnswer; // empty: the user cancels
    std::vector<Raskelt::TFont> FontsShown;
    std::vector<std::string> FamiliesShown;             // the family each family chooser opened on
    std::deque<std::optional<std::string>> SaveAnswers; // empty or exhausted: cancel
    std::vector<std::string> SavesOffered;
    std::deque<bool> OverwriteAnswers; // exhausted: no
    std::vector<std::string> OverwritesAsked;
    std::vector<TMessage> Messages;
    std::deque<std::optional<std::string>> OpenProjectAnswers; // exhausted: cancel
    std::deque<std::optional<std::string>> OpenStringsAnswers; // exhausted: cancel
    std::deque<std::optional<std::string>> SaveProjectAnswers; // exhausted: cancel
    std::deque<std::optional<std::string>> SaveHeaderAnswers;  // exhausted: cancel
    std::deque<std::optional<std::string>> ImportAnswers;      // exhausted: cancel
    std::vector<std::string> SaveProjectsOffered;
    std::deque<Raskelt::TSaveChanges> SaveChangesAnswers; // exhausted: cancel
    std::vector<std::string> SaveChangesAsked;
    std::vector<std::string> AboutShown;
    // Plays the user's part while a window is modal. When unset, ShowModal only counts the run and
    // returns.
    std::function<void(QDialog&)> OnShowModal;
    int ModalRuns = 0;
    std::vector<std::string> ProgressShown;              // the text of each progress opened
    std::vector<std::pair<int, int>> ProgressReports;    // done and total of each update
    std::function<bool(int done, int total)> CancelWhen; // true: the user presses Cancel
    // Progress objects alive now: the constructor of TProgress raises it and the destructor lowers
    // it, so it is 0 again once the code under test has let go of each one.
    int ProgressOpen = 0;
    Raskelt::IDialogs* RealProgress = nullptr; // when set, also opens each progress for real

    // The family of FontAnswer, as the family chooser would give it.
    bool ExecuteFamily(QWidget*, std::string& family) override {
        // Logged first, since family carries both the name offered and, further down, the answer.
        FamiliesShown.push_back(family);
        // A FontAnswer without a Name cancels here, although ExecuteFont would still hand that
        // font out.
        if (!FontAnswer || FontAnswer->Name.empty())
            return false;
        family = FontAnswer->Name;
        return true;
    }
    bool ExecuteFont(QWidget*, Raskelt::TFont& font) override {
        FontsShown.push_back(font);
        if (!FontAnswer)
            return false;
        font = *FontAnswer;
        return true;
    }
    bool ExecuteSave(QWidget*, std::string& fileName) override {
        SavesOffered.push_back(fileName);
        if (SaveAnswers.empty())
            return false;
        // Same steps as Answer below, on the queue of this chooser.
        std::optional<std::string> answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        if (!answer)
            return false;
        fileName = *answer;
        return true;
    }
    bool ConfirmOverwrite(QWidget*, const std::string& fileName) override {
        OverwritesAsked.push_back(fileName);
        if (OverwriteAnswers.empty())
            return false;
        bool answer = OverwriteAnswers.front();
        OverwriteAnswers.pop_front();
        return answer;
    }
    void MessageBox(QWidget*, const std::string& text, const std::string& caption,
                    const std::string& detail) override {
        Messages.push_back({text, caption, detail});
    }
    bool ExecuteOpenProject(QWidget*, std::string& fileName) override {
        return Answer(OpenProjectAnswers, fileName);
    }
    bool ExecuteOpenStrings(QWidget*, std::string& fileName) override {
        return Answer(OpenStringsAnswers, fileName);
    }
    bool ExecuteSaveHeader(QWidget*, std::string& fileName) override {
        return Answer(SaveHeaderAnswers, fileName);
    }
    bool ExecuteImportTable(QWidget*, std::string& fileName) override {
        return Answer(ImportAnswers, fileName);
    }
    bool ExecuteSaveProject(QWidget*, std::string& fileName) override {
        // Must come before Answer, which replaces the offered name with the scripted path.
        SaveProjectsOffered.push_back(fileName);
        return Answer(SaveProjectAnswers, fileName);
    }
    Raskelt::TSaveChanges AskSaveChanges(QWidget*, const std::string& name) override {
        SaveChangesAsked.push_back(name);
        if (SaveChangesAnswers.empty())
            return Raskelt::TSaveChanges::Cancel;
        const Raskelt::TSaveChanges answer = SaveChangesAnswers.front();
        SaveChangesAnswers.pop_front();
        return answer;
    }
    void ShowAbout(QWidget*, const std::string&, const std::string& text) override {
        AboutShown.push_back(text);
    }
    void ShowModal(QDialog& window) override {
        // Raised before the callback, so OnShowModal can tell from the count which run it is in: 1
        // during the first.
        ++ModalRuns;
        if (OnShowModal)
            OnShowModal(window);
    }
    std::unique_ptr<Raskelt::IProgress> ShowProgress(QWidget* parent, const std::string& text,
                                                     std::function<void()> onCancel) override {
        ProgressShown.push_back(text);
        // The cancel callback goes to both: the scripted press runs the copy in TProgress, and the
        // real progress gets its own. Without RealProgress the inner pointer is null and the
        // script alone decides.
        return std::make_unique<TProgress>(
            *this, RealProgress ? RealProgress->ShowProgress(parent, text, onCancel) : nullptr,
            onCancel);
    }

private:
    // The next scripted path, if any; none or an empty answer cancels.
    static bool Answer(std::deque<std::optional<std::string>>& answers, std::string& fileName) {
        if (answers.empty())
            return false;
        // A copy, because pop_front destroys the element a reference would point to. An empty
        // answer is popped too and so uses up its turn: with an empty answer followed by a.h, the
        // first call cancels and the second gives a.h.
        const std::optional<std::string> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        fileName = *answer;
        return true;
    }

    class TProgress final : public Raskelt::IProgress {
    public:
        TProgress(TFakeDialogs& owner, std::unique_ptr<Raskelt::IProgress> real,
                  std::function<void()> onCancel)
            : FOwner(owner), FReal(std::move(real)), FOnCancel(std::move(onCancel)) {
            ++FOwner.ProgressOpen;
        }
        ~TProgress() override { --FOwner.ProgressOpen; }
        bool Update(int done, int total) override {
            // Logged even after a cancel, so a test can see how many updates still came.
            FOwner.ProgressReports.emplace_back(done, total);
            // The scripted press runs the cancel as the button does.
            if (!FCancelled && FOwner.CancelWhen && FOwner.CancelWhen(done, total)) {
                // Set before the callback runs, so an Update made from inside it does not press
                // Cancel again.
                FCancelled = true;
                if (FOnCancel)
                    FOnCancel();
            }
            if (FReal)
                FCancelled = !FReal->Update(done, total) || FCancelled;
            return !FCancelled;
        }

    private:
        TFakeDialogs& FOwner;
        std::unique_ptr<Raskelt::IProgress> FReal;
        std::function<void()> FOnCancel;
        bool FCancelled = false;
    };
};
