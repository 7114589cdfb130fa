#include "board/RowCol.h"

void GetAround(int row, int col, std::vector<RowCol>& around) {
    if (!IsValidPos(row, col)) return;
    // The diagonal column depends on which way the row is shifted.
    const int diagonal = (row % 2 == 0) ? col - 1 : col + 1;
    const RowCol candidates[] = {
        {row, col - 1}, {row, col + 1}, {row - 1, col}, {row + 1, col}, {row - 1, diagonal}, {row + 1, diagonal},
    };
    for (const RowCol& cell : candidates) {
        if (IsValidPos(cell.row, cell.col)) around.push_back(cell);
    }
}
