#pragma once

#include <QList>

// What a modal window was asked to show, and the answers tests queue for it:
// a window that finds a queued answer takes it instead of waiting for a person.
template <typename Shown, typename Answer>
class AnswerScript
{
public:
    void record(const Shown& shown) { m_shown << shown; }
    bool hasAnswer() const { return !m_answers.isEmpty(); }
    Answer takeAnswer() { return m_answers.takeFirst(); }
    void queue(const Answer& answer) { m_answers << answer; }
    int queued() const { return int(m_answers.size()); }
    QList<Shown> shown() const { return m_shown; }
    void reset()
    {
        m_answers.clear();
        m_shown.clear();
    }

private:
    QList<Answer> m_answers;
    QList<Shown> m_shown;
};
