#pragma once

#include "core/TData.h"
#include "trainsets/TCatalogueSearch.h"

#include <QWidget>

#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class TCatalogueBrowser;
class TGridModel;

// "Szukanie pojazdu": finds catalogue entries by a fragment of one of their texts, by model, by
// load or by revision date, as the user types. A click on a result shows its entry in the
// catalogue browser, a double click uses it as a double click on the browser's livery list does.
// The window deletes itself when closed; the browser keeps at most one.
class TfrmSearch : public QWidget
{
    Q_OBJECT
public:
    TfrmSearch(TData &data, TCatalogueBrowser &catalogue, QWidget *parent = nullptr);

    // The query the controls describe now.
    TCatalogueSearch::TQuery Query() const;
    // The entry and model of each row of the result list.
    const std::vector<TCatalogueSearch::TResult> &Results() const { return m_found; }

    void edTextChange();
    void cbSearchTypeChange();
    void rgFiltersClick();
    void lbListClick();
    void lbListDblClick();

private:
    QWidget *CreateFilters();

    TData &m_data;
    TCatalogueBrowser &m_catalogue;
    TCatalogueSearch::TFilter m_vehicleType = TCatalogueSearch::sfAllTypes;
    QGroupBox *m_rgFilters = nullptr;
    QButtonGroup *m_filterButtons = nullptr;
    QLabel *m_label1 = nullptr;
    QComboBox *m_cbSearchType = nullptr;
    QLabel *m_lbSearch = nullptr;
    QLineEdit *m_edText = nullptr;
    QWidget *m_pnlDate = nullptr;
    QDateEdit *m_dtRevStart = nullptr;
    QDateEdit *m_dtRevEnd = nullptr;
    QLabel *m_lbExample = nullptr;
    QListView *m_lbList = nullptr;
    TGridModel *m_results = nullptr; // the list's texts
    std::vector<TCatalogueSearch::TResult> m_found; // what each row of the list shows
};
