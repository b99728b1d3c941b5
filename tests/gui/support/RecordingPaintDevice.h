#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <climits>

// A page that keeps what is drawn on it: the texts, as drawn, and how many pictures were
// pasted. Printing that pastes screen images shows up as pictures and no texts.
class RecordingPaintEngine final : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pixmap*/, const QRectF& /*sr*/) override {
        ++pictures;
    }
    void drawImage(const QRectF& /*r*/, const QImage& /*image*/, const QRectF& /*sr*/,
                   Qt::ImageConversionFlags /*flags*/) override {
        ++pictures;
    }
    // Lines, frames and fills are of no interest here.
    void drawPath(const QPainterPath& /*path*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawTextItem(const QPointF& /*p*/, const QTextItem& item) override {
        texts << item.text();
    }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    int pictures = 0;
};

// A letter page at 300 dots per inch.
class RecordingPaintDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingPaintEngine& Recorded() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 2550;
            case PdmHeight:
                return 3300;
            case PdmWidthMM:
                return 216;
            case PdmHeightMM:
                return 279;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 300;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingPaintEngine m_engine;
};
