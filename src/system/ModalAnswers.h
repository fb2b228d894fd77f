#pragma once

#include <QList>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>

// A modal window that tests can answer in advance. It declares three things:
//
//     struct Shown { ... };   // what one opening showed: title, text, buttons...
//     using Answer = ...;     // what a person would have done in it
//     static constexpr const char* ModalKind = "frmMsgBox"; // its name in reports
//
// The window's class (or, for a window opened by a free function, a tag type
// next to that function) is the key under which its answers and records are kept.
template <class Window>
concept AnswerableWindow = requires {
    typename Window::Shown;
    typename Window::Answer;
    { Window::ModalKind } -> std::convertible_to<const char*>;
};

// Answers for modal windows, queued before the windows open, and the record of
// what every window showed.
//
// A window about to wait for a person calls opening<Window>(shown): what it
// shows is recorded, and when an answer is queued for its kind the window takes
// it and acts on it instead of waiting. Without a queued answer the window is
// shown for real, so the program never behaves differently outside tests; only
// the record grows.
//
//     ModalAnswers::queue<frmMsgBox>(2);            // the next message box: button 2
//     frmMain.someCommand();
//     ModalAnswers::shown<frmMsgBox>().last().title // what it showed
//
// Modal windows run on the UI thread, and so does every use of this registry.
class ModalAnswers
{
public:
    // Answers queued for one kind of window and never taken.
    struct Unused
    {
        QString kind;
        int count = 0;
        bool operator==(const Unused&) const = default;
    };

    // ---- For tests

    // Queues one answer for the next window of that kind that opens.
    template <AnswerableWindow Window>
    static void queue(typename Window::Answer answer)
    {
        slotOf<Window>().answers.append(std::move(answer));
    }

    // Answers still waiting for a window of that kind.
    template <AnswerableWindow Window>
    static int queued()
    {
        return int(slotOf<Window>().answers.size());
    }

    // Every opening of that kind since the last reset, answered or shown for real, oldest first.
    template <AnswerableWindow Window>
    static QList<typename Window::Shown> shown()
    {
        return slotOf<Window>().shown;
    }

    // The kinds with answers nobody took, by kind name.
    static QList<Unused> unused();

    // Forgets every queued answer and every record.
    static void reset();

    // ---- For windows

    // Records what the window is about to show and hands it the next queued
    // answer for its kind, if there is one.
    template <AnswerableWindow Window>
    static std::optional<typename Window::Answer> opening(typename Window::Shown shown)
    {
        slotOf<Window>().shown.append(std::move(shown));
        return take<Window>();
    }

    // One more answer for a window already opened, for an answer that leaves
    // it open (a help button), without recording a second opening.
    template <AnswerableWindow Window>
    static std::optional<typename Window::Answer> take()
    {
        auto& slot = slotOf<Window>();
        if (slot.answers.isEmpty())
            return std::nullopt;
        return slot.answers.takeFirst();
    }

private:
    // Each kind keeps its own types; the registry only needs to count and name them.
    struct Slot
    {
        virtual ~Slot() = default;
        virtual int queuedCount() const = 0;
    };

    template <class Window>
    struct TypedSlot final : Slot
    {
        QList<typename Window::Answer> answers;
        QList<typename Window::Shown> shown;
        int queuedCount() const override { return int(answers.size()); }
    };

    struct Registry;
    static Registry& registry();

    // The slot for one window type, created on first use under that kind name.
    static Slot& slot(std::type_index type, const char* kind, std::unique_ptr<Slot> (*make)());

    template <class Window>
    static TypedSlot<Window>& slotOf()
    {
        Slot& s = slot(typeid(Window), Window::ModalKind,
                       [] { return std::unique_ptr<Slot>(new TypedSlot<Window>); });
        return static_cast<TypedSlot<Window>&>(s);
    }
};
