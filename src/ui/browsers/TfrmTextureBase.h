#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "trainsets/TTextureBase.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QTableView;
class TCatalogueBrowser;
class TGridModel;

// "Baza taboru": the whole catalogue as a table. The user picks a type, then one of its models by
// mini name, and sees every livery of that model with its details and mini picture in a grid
// sortable by any column; nine optional filters narrow both grids. A double click shows the
// livery in the catalogue browser and closes the window, which deletes itself; the browser keeps
// at most one.
class TfrmTextureBase : public QWidget
{
    Q_OBJECT
public:
    TfrmTextureBase(TUtil &util, TData &data, TCatalogueBrowser &catalogue, QWidget *parent = nullptr);

    int SortColumn() const { return m_sortColumn; }
    QString Cell() const { return m_cell; }   // the last livery cell pressed
    TTextureBase::TFilters Filters() const;   // the checked filters
    // Mini pictures read from disk so far; each is read once for the window's life.
    int CachedPictures() const { return int(m_pictures.size()); }
    // The picture drawn for a livery row: its mini picture, "other.bmp" without one.
    QPixmap RowPicture(int row);

    void FormShow();
    void lbTypesClick();
    // A filter's box, or its input while the box is checked, rebuilds both grids.
    void FilterChange();
    void sgModelsClick();
    void SortBy(int column);
    void sgDepoMouseDown(const QPoint &viewportPos, bool header);
    void sgDepoDblClick();
    void pmMenuPopup();
    void miOpenDirClick();
    void miCopyClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateSelectPanel();
    QWidget *CreateFilters(QWidget *parent);
    QTableView *CreateGrid(const char *name, TGridModel *model, QWidget *parent);
    // A filter row: its check box (returned) and its input, both in the filter grid.
    QCheckBox *AddFilterRow(const char *box, const QString &caption, QWidget *input, const char *name, int row);
    // A filter's edit refreshes once its text has two characters, while its box is checked.
    void AddTextFilter(const char *box, const char *edit, const QString &caption, int row);
    void AddDateFilter(const char *box, const char *picker, const QString &caption, int row);
    void RebuildModels(bool keepModel);
    int SelectedModelRow() const;
    void ShowLiveries();

    TUtil &m_util;
    TData &m_data;
    TCatalogueBrowser &m_catalogue;
    TTextureBase::TPictureNames m_pictureNames;
    QHash<QString, QPixmap> m_pictures; // by mini name; "" for other.bmp
    std::vector<TTextureBase::TLivery> m_liveries;
    int m_sortColumn = TTextureBase::tcNumber;
    QString m_cell;
    bool m_shown = false;
    bool m_rebuilding = false;

    QWidget *m_pnlSelect = nullptr;
    QListWidget *m_lbTypes = nullptr;
    TGridModel *m_models = nullptr;
    TGridModel *m_depo = nullptr;
    QTableView *m_sgModels = nullptr;
    QTableView *m_sgDepo = nullptr;
    QWidget *m_pnlFilters = nullptr;
    QSplitter *m_splitter = nullptr;
    QHash<QString, QCheckBox *> m_boxes;    // by object name
    QHash<QString, QLineEdit *> m_edits;    // by object name
    QHash<QString, QDateEdit *> m_pickers;  // by object name
    QMenu *m_pmMenu = nullptr;
    QAction *m_miOpenDir = nullptr;
    QAction *m_miCopy = nullptr;
};
