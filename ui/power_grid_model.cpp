#include "power_grid_model.h"

#include "power_grid_table.h"

namespace quotara {

void PowerGridModel::SetMap(std::shared_ptr<const PowerMap> map, char separator) {
    beginResetModel();
    map_ = std::move(map);
    separator_ = separator;
    endResetModel();
}

int PowerGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !map_ ? 0 : static_cast<int>(map_->grid.points.size());
}

int PowerGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !map_
               ? 0
               : static_cast<int>(map_->grid.axes.size() +
                                  GridResultKeys(map_->grid.base.design.design).size());
}

QVariant PowerGridModel::data(const QModelIndex& index, int role) const {
    if (!map_ || !index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    const GridPoint& point = map_->grid.points[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    const std::size_t inputs = map_->grid.axes.size();
    if (column < inputs)
        return QString::fromStdString(GridNumber(column == 0 ? point.x : point.y, separator_));
    // A point without a result is an empty cell, as in the CSV; a reader hears why.
    if (!point.result) return role == Qt::DisplayRole ? QString() : QStringLiteral("no result");
    const auto value =
        GridResultValues(map_->grid.base.design.design, *point.result)[column - inputs];
    if (!value) return role == Qt::DisplayRole ? QString() : QStringLiteral("none");
    return QString::fromStdString(GridNumber(*value, separator_));
}

QVariant PowerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !map_) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto column = static_cast<std::size_t>(section);
    const std::size_t inputs = map_->grid.axes.size();
    if (column < inputs) return QString(GridInputName(map_->grid.axes[column].input));
    return QString(GridResultKeys(map_->grid.base.design.design)[column - inputs]);
}

} // namespace quotara
