#pragma once
#include <vector>

// A cell of the board grid. Row 0 is the top row; odd rows have one cell
// fewer and sit half a cell to the right.
struct RowCol {
    int row = 0;
    int col = 0;

    RowCol() = default;
    RowCol(int r, int c) : row(r), col(c) {}
    bool operator==(const RowCol& other) const { return row == other.row && col == other.col; }
};

// A cell as the snapping and the landing cell carry it: two floats,
// (-1, -1) while no shot has landed.
struct FloatRowCol {
    float row = -1.f;
    float col = -1.f;
};

constexpr int kBoardRows = 200;
constexpr int kBoardColumns = 11;

// Cells in a row: 11 in even rows, 10 in odd rows (C remainder, so negative
// odd rows count as odd too). Inline, as the board asks many times a frame.
inline int columnsInRow(int row) { return kBoardColumns - (row % 2 != 0 ? 1 : 0); }

inline bool IsValidPos(int row, int col) {
    return row >= 0 && row < kBoardRows && col >= 0 && col < columnsInRow(row);
}

// Appends the valid neighbours of a valid cell in the order the cluster walks
// rely on: left, right, above, below, then the diagonal pair above and below.
// An invalid cell appends nothing.
void GetAround(int row, int col, std::vector<RowCol>& around);
