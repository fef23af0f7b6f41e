#pragma once

#include "base/AppError.h"

#include <QStringList>

#include <functional>

// Runs steps that each read, apply or save a part of the preferences, so that one that fails (a
// stored value that does not convert, a file that cannot be written) ends only itself and the
// others still run. The messages are kept, each once, and reported together at the end.
class StepErrors
{
public:
    // False when the step failed; its message is kept.
    bool run(const std::function<void()> &step)
    {
        try {
            step();
            return true;
        } catch (const ConvertError &e) {
            add(e.message(), true);
        } catch (const AppError &e) {
            add(e.message(), false);
        }
        return false;
    }

    // A failure met outside a step; convert tells whether it is a value that did not convert.
    void add(const QString &message, bool convert)
    {
        // A message may hold several lines of an inner step's own report.
        for (const QString &line : message.split(u'\n')) {
            if (!m_messages.contains(line))
                m_messages << line;
        }
        m_onlyConvert = m_onlyConvert && convert;
    }

    // Throws the kept messages, one a line: ConvertError when only values failed to convert.
    void report() const
    {
        if (m_messages.isEmpty())
            return;
        const QString text = m_messages.join(u'\n');
        if (m_onlyConvert)
            throw ConvertError(text);
        throw AppError(text);
    }

private:
    QStringList m_messages;
    bool m_onlyConvert = true;
};
