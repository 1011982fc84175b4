/*
 * Builds the name table and the identifier array from the control list, both in list order, so an
 * enumerator's value is its index in either.
 */
#include "TControlId.h"

#include <QHash>

#include <array>

namespace {

constexpr const char *kNames[] = {
#define PERONIK_CONTROL_NAME(name) #name,
    PERONIK_SETTINGS_CONTROLS(PERONIK_CONTROL_NAME)
#undef PERONIK_CONTROL_NAME
};

constexpr std::array<TCtl, ControlCount> kAll = [] {
    std::array<TCtl, ControlCount> all{};
    for (std::size_t i = 0; i < ControlCount; ++i)
        all[i] = TCtl(i);
    return all;
}();

} // namespace

QString ControlName(TCtl id) { return QString::fromLatin1(kNames[std::size_t(id)]); }

std::optional<TCtl> ControlByName(QStringView name)
{
    // The hash is filled on the first lookup and reused afterwards; its keys match exactly, letter
    // case included.
    static const QHash<QString, TCtl> index = [] {
        QHash<QString, TCtl> h;
        for (const TCtl id : kAll)
            h.insert(ControlName(id), id);
        return h;
    }();
    const auto it = index.constFind(name.toString());
    if (it == index.cend())
        return std::nullopt;
    return *it;
}

std::span<const TCtl> AllControls() { return kAll; }
