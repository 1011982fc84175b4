/*
 * Registers nothing: it stores the suffix and scheme and sets the reason WhyNot returns, leaving
 * Registered false.
 */
#include "TShellHandler.h"

TShellHandler::TShellHandler(const QString &, const QString &fileSuffix, const QString &scheme)
    : m_fileSuffix(fileSuffix), m_scheme(scheme),
      m_whyNot(QStringLiteral("handlers are the desktop's own (its database and portals), which the offscreen "
                              "platform of the tests does not reach"))
{
}

TShellHandler::~TShellHandler() = default;
