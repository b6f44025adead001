#pragma once
#include <chartlib/RecordingCanvas.h>

// Screen-free chart metrics that count the texts they measure.
struct CountingCanvas : chartlib::RecordingCanvas
{
    chartlib::Size measureText(const std::string& utf8, const chartlib::FontSpec& font) override
    {
        ++measured;
        return RecordingCanvas::measureText(utf8, font);
    }
    int measured = 0;
};
