#pragma once

/// A rectangle as the page code keeps it: left and top inside, right and bottom the far edges.
struct Rectangulo {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int ancho() const { return right - left; }
    int alto() const { return bottom - top; }
    bool operator==(const Rectangulo&) const = default;
};
