// Points and rectangles in cell coordinates. A rectangle holds A (top left,
// inside) and B (bottom right, outside), so its size is B - A.
#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint operator+(const TPoint& p) const { return {X + p.X, Y + p.Y}; }
  TPoint operator-(const TPoint& p) const { return {X - p.X, Y - p.Y}; }
  TPoint& operator+=(const TPoint& p) {
    X += p.X;
    Y += p.Y;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    X -= p.X;
    Y -= p.Y;
    return *this;
  }
};

struct TRect {
  TPoint A, B;
  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}
  friend bool operator==(const TRect&, const TRect&) = default;

  void Assign(int ax, int ay, int bx, int by) { *this = TRect(ax, ay, bx, by); }
  void Move(int dx, int dy) {
    A.X += dx;
    A.Y += dy;
    B.X += dx;
    B.Y += dy;
  }
  void Grow(int dx, int dy) {
    A.X -= dx;
    A.Y -= dy;
    B.X += dx;
    B.Y += dy;
    Normalize();
  }
  // Keeps the common part; an empty result is made canonical.
  void Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X);
    A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X);
    B.Y = std::min(B.Y, r.B.Y);
    Normalize();
  }
  void Union(const TRect& r) {
    A.X = std::min(A.X, r.A.X);
    A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X);
    B.Y = std::max(B.Y, r.B.Y);
  }
  bool Contains(const TPoint& p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }

 private:
  void Normalize() {
    if (A.X >= B.X || A.Y >= B.Y) *this = TRect{A, A};
  }
};

}  // namespace tv
