#pragma once

#include <QString>

// Makes a program the system's shell runs for one file type and one address scheme of the test's own,
// for as long as the object lives, so that what the shell opens can be seen in what that program
// records. Where handlers are the desktop's business (Linux: its own database and portals), nothing is
// registered and Registered() is false, with the reason in WhyNot().
class TShellHandler
{
public:
    // program is started as: program "<what was opened>".
    TShellHandler(const QString &program, const QString &fileSuffix, const QString &scheme);
    ~TShellHandler();
    TShellHandler(const TShellHandler &) = delete;
    TShellHandler &operator=(const TShellHandler &) = delete;

    bool Registered() const { return m_registered; }
    QString WhyNot() const { return m_whyNot; }

private:
    QString m_fileSuffix, m_scheme;
    bool m_registered = false;
    QString m_whyNot;
};
