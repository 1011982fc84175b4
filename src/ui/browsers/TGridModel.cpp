/*
 * Serves a table of strings to Qt views. The headers are fixed at construction, and the rows are
 * swapped as a whole inside a model reset, so views drop their old indexes. A lookup outside the
 * data yields an empty text, which lets a row be shorter than the header.
 */
#include "ui/browsers/TGridModel.h"

#include <QBrush>

TGridModel::TGridModel(const QStringList &headers, QObject *parent) : QAbstractTableModel(parent), m_headers(headers) {}

void TGridModel::SetRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TGridModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return QString();
    return m_rows[row][column];
}

void TGridModel::SetMarkedColumn(int column)
{
    // Both columns have to be repainted: moving the mark from 2 to 0 announces section 2, then
    // section 0. A value of -1 on either side announces nothing for it.
    const int old = m_marked;
    m_marked = column;
    if (old >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, old, old);
    if (column >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int TGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_headers.size()); }

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const QString text = Cell(index.row(), index.column());
        // An empty cell has no tooltip, while its display text stays an empty string.
        return role == Qt::ToolTipRole && text.isEmpty() ? QVariant() : QVariant(text);
    }
    return QVariant();
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_headers[section];
    case Qt::ForegroundRole:
        return section == m_marked ? QVariant(QBrush(Qt::yellow)) : QVariant();
    case Qt::BackgroundRole:
        return section == m_marked ? QVariant(QBrush(QColor(64, 64, 64))) : QVariant();
    default:
        return QVariant();
    }
}
