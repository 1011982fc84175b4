/*
 * Creates the depot panel with its list, a popup menu and four disabled actions, then hands these
 * objects out through getters. The constructor builds them all, so the getters work from the first
 * call. The state queries answer with constants: not ready, no selected trainset, no submenu
 * filled, so a caller takes its path for a depot that has not been handed over.
 */
#include "TDepotView.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QWidget>

// Placeholder until the depot view is written: widgets exist, nothing is loaded.
struct TDepotView::TPrivate
{
    QWidget *panel = nullptr;
    QListWidget *list = nullptr;
    QMenu *menu = nullptr;
    QAction *add = nullptr;
    QAction *remove = nullptr;
    QAction *rename = nullptr;
    QAction *load = nullptr;
};

TDepotView::TDepotView(TSettings &, TTrainView &, QWidget *owner)
    : QObject(owner), d(new TPrivate)
{
    d->panel = new QWidget(owner);
    d->list = new QListWidget(d->panel);
    d->list->setObjectName(QStringLiteral("lbDepot"));
    d->menu = new QMenu(owner);
    d->menu->setObjectName(QStringLiteral("pmDepot"));
    // The actions belong to this object, while the panel and the menu belong to owner.
    d->add = new QAction(QStringLiteral("Dodaj do magazynu"), this);
    d->add->setObjectName(QStringLiteral("actAddToDepo"));
    d->remove = new QAction(QStringLiteral("Usuń z magazynu"), this);
    d->remove->setObjectName(QStringLiteral("actRemoveFromDepot"));
    d->rename = new QAction(QStringLiteral("Zmień nazwę..."), this);
    d->rename->setObjectName(QStringLiteral("actChangeName"));
    d->load = new QAction(QStringLiteral("Dodaj składy z pliku..."), this);
    d->load->setObjectName(QStringLiteral("actLoadDepoFromFile"));
    for (QAction *a : {d->add, d->remove, d->rename, d->load})
        a->setEnabled(false);
}

// Frees just the struct of pointers; the widgets and actions it names are deleted by their Qt
// parents.
TDepotView::~TDepotView() { delete d; }

QWidget *TDepotView::depotPanel() const { return d->panel; }
QListWidget *TDepotView::depotList() const { return d->list; }
QMenu *TDepotView::depotMenu() const { return d->menu; }
QAction *TDepotView::actAddToDepo() const { return d->add; }
QAction *TDepotView::actRemoveFromDepot() const { return d->remove; }
QAction *TDepotView::actChangeName() const { return d->rename; }
QAction *TDepotView::actLoadDepoFromFile() const { return d->load; }
void TDepotView::StartLoader() {}
bool TDepotView::Ready() const { return false; }
void TDepotView::LoadMagazine() {}
void TDepotView::lbDepotClick() {}
void TDepotView::RemoveDepotTrain(int) {}
int TDepotView::SelectedDepotTrain() const { return -1; }
void TDepotView::RefreshSelectedCaption() {}
bool TDepotView::FillTrainsetSubmenus(QMenu *, QMenu *) { return false; }
// True lets the closing of the main window go on, as no save was needed.
bool TDepotView::SaveIfChanged() { return true; }
