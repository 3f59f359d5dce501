// The bounded array under the shared tables: inclusive bounds, access outside
// them throws, resizing keeps survivors in every dimension.
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>

#include "app/BoundedArray.h"

TEST(BoundedArray, OneDimensionBoundsAreInclusiveAndCheckedOnBothSides) {
  BoundedArray<double> v(4);
  EXPECT_EQ(v.Ubound(), 4);
  EXPECT_EQ(v.Count(), 5u);
  v(0) = 1.5;
  v(4) = -2.0;
  EXPECT_EQ(v(0), 1.5);
  EXPECT_EQ(v(4), -2.0);
  EXPECT_EQ(v(2), 0.0);  // new elements start at zero
  EXPECT_THROW(v(5), std::out_of_range);
  EXPECT_THROW(v(-1), std::out_of_range);
  const BoundedArray<double>& cv = v;
  EXPECT_THROW(cv(5), std::out_of_range);
  // A failed access changes nothing around it.
  EXPECT_EQ(v(4), -2.0);
}

TEST(BoundedArray, TwoDimensionsCheckRowAndColumnSeparately) {
  BoundedArray<double> t(21, 3);  // the input-record shape
  EXPECT_EQ(t.Dimensions(), 2);
  EXPECT_EQ(t.Ubound(1), 21);
  EXPECT_EQ(t.Ubound(2), 3);
  t(21, 3) = 7.0;
  EXPECT_EQ(t(21, 3), 7.0);
  // A column past its bound must not spill into the next row.
  EXPECT_THROW(t(0, 4), std::out_of_range);
  EXPECT_THROW(t(22, 0), std::out_of_range);
  EXPECT_THROW(t(-1, 0), std::out_of_range);
  EXPECT_THROW(t(0, -1), std::out_of_range);
  // Wrong number of indexes, and a dimension it does not have.
  EXPECT_THROW(t(1), std::logic_error);
  EXPECT_THROW(t.Ubound(3), std::out_of_range);
  BoundedArray<double> v(3);
  EXPECT_THROW(v(1, 1), std::logic_error);
  EXPECT_THROW(v.Ubound(2), std::out_of_range);
}

TEST(BoundedArray, UpperBoundMinusOneIsEmptyAndBelowIsRefused) {
  BoundedArray<QString> empty(-1);
  EXPECT_EQ(empty.Ubound(), -1);
  EXPECT_EQ(empty.Count(), 0u);
  EXPECT_THROW(empty(0), std::out_of_range);

  BoundedArray<QString> grid(-1, -1);
  EXPECT_EQ(grid.Count(), 0u);
  EXPECT_THROW(grid(0, 0), std::out_of_range);

  EXPECT_THROW(BoundedArray<double>(-2), std::out_of_range);
  BoundedArray<double> v(2);
  EXPECT_THROW(v.Redim(-2), std::out_of_range);
  EXPECT_EQ(v.Ubound(), 2);  // a refused resize keeps the array as it was
}

TEST(BoundedArray, RedimKeepsSurvivorsInEveryDimension) {
  BoundedArray<int> t(3, 2);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 2; ++j) t(i, j) = 10 * i + j;

  // Fewer rows, more columns: each surviving cell keeps its own value.
  t.Redim(2, 4);
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(t(i, j), 10 * i + j) << i << "," << j;
    EXPECT_EQ(t(i, 3), 0);
    EXPECT_EQ(t(i, 4), 0);
  }
  EXPECT_THROW(t(3, 0), std::out_of_range);

  // Fewer columns, more rows.
  t.Redim(4, 1);
  EXPECT_EQ(t(2, 1), 21);
  EXPECT_EQ(t(4, 1), 0);
  EXPECT_THROW(t(0, 2), std::out_of_range);

  BoundedArray<double> v(5);
  for (int i = 0; i <= 5; ++i) v(i) = i + 0.5;
  v.Redim(2);
  v.Redim(4);
  EXPECT_EQ(v(2), 2.5);
  EXPECT_EQ(v(3), 0.0);  // elements dropped by the shrink do not come back
  EXPECT_THROW(v.Redim(1, 1), std::logic_error);
}

TEST(BoundedArray, EmptiedThenRegrownHoldsOnlyEmptyTexts) {
  // The Polynomial window's pattern: -1 x -1 first, then degree x 1.
  BoundedArray<QString> r(20, 1);
  r(0, 0) = QStringLiteral("3");
  r(1, 1) = QStringLiteral("-2.5");
  r.Redim(-1, -1);
  EXPECT_EQ(r.Count(), 0u);
  r.Redim(2, 1);
  EXPECT_EQ(r.Ubound(1), 2);
  EXPECT_EQ(r.Ubound(2), 1);
  EXPECT_TRUE(r(0, 0).isEmpty());
  EXPECT_TRUE(r(1, 1).isEmpty());
}

TEST(BoundedArray, AppendAndRemoveMoveTheUpperBound) {
  BoundedArray<double> v(0);  // a trace array at creation
  v(0) = 9.0;
  v.Redim(0);
  for (int i = 1; i <= 3; ++i) v.Append(i * 1.0);
  EXPECT_EQ(v.Ubound(), 3);
  EXPECT_EQ(v(0), 9.0);
  EXPECT_EQ(v(3), 3.0);
  v.Remove(1);  // later elements move down by one
  EXPECT_EQ(v.Ubound(), 2);
  EXPECT_EQ(v(1), 2.0);
  EXPECT_EQ(v(2), 3.0);
  EXPECT_THROW(v.Remove(3), std::out_of_range);
  EXPECT_EQ(v.Ubound(), 2);

  BoundedArray<double> e(-1);
  e.Append(4.0);
  EXPECT_EQ(e.Ubound(), 0);
  EXPECT_EQ(e(0), 4.0);

  BoundedArray<double> t(1, 1);
  EXPECT_THROW(t.Append(1.0), std::logic_error);
  EXPECT_THROW(t.Remove(0), std::logic_error);
}
