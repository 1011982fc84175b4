/*
 * Turns the state of a few input controls into a catalogue query and keeps a result list in step
 * with it. A change of text, date, search kind or vehicle filter ends in edTextChange, which takes
 * the query from Query, runs it over the texture store and hands the item texts to the list model.
 * m_found and the model's rows are filled together in the same order, so a list row is also the
 * index of its result. Clicks go the other way: the row is looked up in m_found, and its texture
 * and model are passed to the catalogue browser.
 */
#include "ui/browsers/TfrmSearch.h"

#include "ui/main/TWindowPlacement.h"

#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/browsers/TGridModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *picker = new QDateEdit(TCatalogueSearch::InitialDate(), parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker->setCalendarPopup(true);
    // Day zero stays reachable: the revisions that are no date count as that day.
    picker->setDateRange(TCatalogueSearch::DayZero(), QDate(2099, 12, 31));
    return picker;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The signals are connected after the combo box has its items and the first filter button is
// checked, so building the window runs no search and the list stays empty until the user changes
// something.
TfrmSearch::TfrmSearch(TData &data, TCatalogueBrowser &catalogue, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_data(data), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Szukanie pojazdu"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateFilters());

    auto *fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    m_label1 = label("Label1", QStringLiteral("Szukaj według:"), this);
    m_cbSearchType = new QComboBox(this);
    m_cbSearchType->setObjectName(QStringLiteral("cbSearchType"));
    m_cbSearchType->addItems(TCatalogueSearch::KindCaptions());
    m_cbSearchType->setMaxVisibleItems(TCatalogueSearch::KindCount);
    m_lbSearch = label("lbSearch", QStringLiteral("Szukany element:"), this);
    m_edText = new QLineEdit(this);
    m_edText->setObjectName(QStringLiteral("edText"));
    m_edText->setClearButtonEnabled(true);
    fields->addWidget(m_label1, 0, 0);
    fields->addWidget(m_cbSearchType, 0, 1);
    fields->addWidget(m_lbSearch, 1, 0);
    fields->addWidget(m_edText, 1, 1);
    layout->addLayout(fields);

    m_pnlDate = new QWidget(this);
    m_pnlDate->setObjectName(QStringLiteral("pnlDate"));
    auto *dates = new QGridLayout(m_pnlDate);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setColumnStretch(1, 1);
    m_dtRevStart = datePicker("dtRevStart", m_pnlDate);
    m_dtRevEnd = datePicker("dtRevEnd", m_pnlDate);
    dates->addWidget(label("lbRevStart", QStringLiteral("Rewizja od:"), m_pnlDate), 0, 0);
    dates->addWidget(m_dtRevStart, 0, 1);
    dates->addWidget(label("lbRevEnd", QStringLiteral("Rewizja do:"), m_pnlDate), 1, 0);
    dates->addWidget(m_dtRevEnd, 1, 1);
    m_pnlDate->hide();
    layout->addWidget(m_pnlDate);

    m_lbExample = label("lbExample", QStringLiteral("Przykład: szukając ET22-799 wystarczy wpisać 799."), this);
    QFont italic = m_lbExample->font();
    italic.setItalic(true);
    m_lbExample->setFont(italic);
    m_lbExample->setWordWrap(true);
    layout->addWidget(m_lbExample);

    // A list over a model of its own: thousands of results are shown without making an item each.
    m_results = new TGridModel({QString()}, this);
    m_lbList = new QListView(this);
    m_lbList->setObjectName(QStringLiteral("lbList"));
    m_lbList->setModel(m_results);
    // Lets the view measure one row and reuse its height for the others, which holds because a row
    // is a single line of text in one font.
    m_lbList->setUniformItemSizes(true);
    m_lbList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lbList, 1);

    connect(m_edText, &QLineEdit::textChanged, this, &TfrmSearch::edTextChange);
    connect(m_dtRevStart, &QDateEdit::dateChanged, this, &TfrmSearch::edTextChange);
    connect(m_dtRevEnd, &QDateEdit::dateChanged, this, &TfrmSearch::edTextChange);
    connect(m_cbSearchType, &QComboBox::currentIndexChanged, this, &TfrmSearch::cbSearchTypeChange);
    connect(m_filterButtons, &QButtonGroup::idClicked, this, &TfrmSearch::rgFiltersClick);
    connect(m_lbList, &QListView::clicked, this, &TfrmSearch::lbListClick);
    connect(m_lbList, &QListView::doubleClicked, this, &TfrmSearch::lbListDblClick);
    // Qt updates the selection before it emits currentRowChanged, so the isSelected test in
    // lbListClick already sees the new row. Without the focus test, a current row set while the
    // user types in the edit would move the catalogue too.
    connect(m_lbList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Moving through the results with the keys shows them as clicks do.
        if (m_lbList->hasFocus())
            lbListClick();
    });

    TWindowPlacement::HoldWrappedTexts(this); // the example wraps
    m_edText->setFocus(); // the user types at once
    // The size grows to the layout's hint where the captions need more than 350 x 366, and the
    // window is then centred on the parent's screen, or on its own when it has no parent.
    resize(QSize(350, 366).expandedTo(sizeHint()));
    if (QScreen *screen = parent ? parent->screen() : this->screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QWidget *TfrmSearch::CreateFilters()
{
    m_rgFilters = new QGroupBox(QStringLiteral("Filtrowanie"), this);
    m_rgFilters->setObjectName(QStringLiteral("rgFilters"));
    auto *grid = new QGridLayout(m_rgFilters);
    m_filterButtons = new QButtonGroup(m_rgFilters);
    // Indexed by the same number as the captions and the button ids, so the order here must follow
    // TFilter.
    static const char *const names[] = {"rbAllTypes", "rbElectric", "rbDiesel", "rbMultipleUnits", "rbWagons"};
    const QStringList captions = TCatalogueSearch::FilterCaptions();
    // Two columns filled top to bottom, as a radio group lays out its items.
    const int rows = (TCatalogueSearch::FilterCount + 1) / 2;
    // The button id is the filter's value, which rgFiltersClick casts straight back to TFilter.
    // With five filters rows is 3, so buttons 0 to 2 fill column 0 and button 3 starts column 1 at
    // row 0.
    for (int i = 0; i < TCatalogueSearch::FilterCount; ++i) {
        auto *button = new QRadioButton(captions[i], m_rgFilters);
        button->setObjectName(QLatin1String(names[i]));
        m_filterButtons->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    m_filterButtons->button(0)->setChecked(true);
    return m_rgFilters;
}

TCatalogueSearch::TQuery TfrmSearch::Query() const
{
    TCatalogueSearch::TQuery query;
    // A combo box without a current item reports -1; qMax turns that into the first kind rather
    // than a value outside the enum.
    query.Kind = TCatalogueSearch::TKind(qMax(0, m_cbSearchType->currentIndex()));
    query.Filter = m_vehicleType;
    query.Text = m_edText->text();
    query.From = m_dtRevStart->date();
    query.To = m_dtRevEnd->date();
    return query;
}

void TfrmSearch::edTextChange()
{
    // The results are replaced before the model's rows, so a handler that runs during SetRows
    // indexes the new results.
    m_found = TCatalogueSearch::Search(m_data.Textures, Query());
    QList<QStringList> rows;
    rows.reserve(qsizetype(m_found.size()));
    for (const TCatalogueSearch::TResult &r : m_found)
        rows.append(QStringList{r.Item});
    m_results->SetRows(std::move(rows));
}

// Swaps the text field, its label and the example for the date panel when searching by revision,
// then searches again, since the same input means something else under another kind.
void TfrmSearch::cbSearchTypeChange()
{
    const bool byDate = m_cbSearchType->currentIndex() == TCatalogueSearch::skRevisionYear;
    m_pnlDate->setVisible(byDate);
    m_lbSearch->setVisible(!byDate);
    m_edText->setVisible(!byDate);
    m_lbExample->setVisible(!byDate);
    edTextChange();
}

void TfrmSearch::rgFiltersClick()
{
    // checkedId is -1 when no button is checked, which qMax maps to filter 0.
    m_vehicleType = TCatalogueSearch::TFilter(qMax(0, m_filterButtons->checkedId()));
    edTextChange();
}

void TfrmSearch::lbListClick()
{
    const QModelIndex current = m_lbList->currentIndex();
    // A current index can remain without being selected, for example after a Ctrl+click in some
    // selection modes, so both are tested. The row is also checked against m_found before it is
    // used as an index.
    if (!current.isValid() || !m_lbList->selectionModel()->isSelected(current) || current.row() >= int(m_found.size()))
        return;
    // The model that matched, so that a result listed once per model shows that model.
    const TCatalogueSearch::TResult &r = m_found[size_t(current.row())];
    m_catalogue.SelectTexture(r.Texture, r.Model);
}

// The first click of the pair has already run lbListClick, so the browser's chosen livery is the
// one under the pointer.
void TfrmSearch::lbListDblClick() { m_catalogue.UseChosenLivery(); }
