#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QWidget;
class TData;
class TMain;
class TUtil;

// The windows that take a section of a language file, made over a main window the way the program
// makes them, but not translated: what the language files are written from and checked against.
class TTranslatableWindows
{
public:
    TTranslatableWindows(TUtil &util, TData &data, TMain &main);
    ~TTranslatableWindows();
    TTranslatableWindows(const TTranslatableWindows &) = delete;
    TTranslatableWindows &operator=(const TTranslatableWindows &) = delete;

    // The windows' component names, the section headers of a language file, in the files' order.
    static QStringList Names();
    // The window with that component name, made on the first request and kept; nullptr for a name
    // that is not in Names().
    QWidget *Window(const QString &name);

private:
    TUtil &m_util;
    TData &m_data;
    TMain &m_main;
    std::map<QString, std::unique_ptr<QWidget>> m_made;
};
