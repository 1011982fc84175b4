#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

// Rows of texts under fixed header texts, for the string grids of the texture base window. Reset
// as a whole on every rebuild; one header may be marked (the sort column).
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TGridModel(const QStringList &headers, QObject *parent);

    void SetRows(QList<QStringList> rows);
    const QList<QStringList> &Rows() const { return m_rows; }
    QString Cell(int row, int column) const;
    // The header drawn filled with its text in yellow; -1 for none.
    void SetMarkedColumn(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    int m_marked = -1;
};
