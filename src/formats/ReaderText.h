#pragma once

#include "core/TError.h"

#include <QString>
#include <QStringView>

#include <exception>

// Small text helpers shared by the scenario and entry readers.
namespace ReaderText {

// Keyword comparison ignoring letter case, without copying the token.
inline bool SameText(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The message of any error a reader catches.
inline QString ErrorMessage(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const TError *>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace ReaderText
