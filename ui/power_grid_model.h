#pragma once

// A power map's grid as a table a screen reader can walk: a row per point, the gridded inputs and
// then the result keys as columns, each cell the text the grid's CSV writes for it.
#include "power_map.h"

#include <QAbstractTableModel>

#include <memory>

namespace quotara {

class PowerGridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The map whose grid is shown; nothing empties the table.
    void SetMap(std::shared_ptr<const PowerMap> map, char separator);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const PowerMap> map_;
    char separator_ = '.';
};

} // namespace quotara
