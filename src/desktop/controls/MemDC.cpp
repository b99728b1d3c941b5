#include "desktop/controls/MemDC.h"

#include <QPaintDevice>
#include <QPaintEngine>

namespace {

bool IsScreen(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr && device->devType() != QInternal::Printer &&
           device->devType() != QInternal::Picture;
}

// Pixels per unit of what is finally drawn on. A widget rendered into an image of its own
// ratio (a grab at 2.0, say) is painted through the image's engine while its painter still
// names the widget, so the engine's device counts.
qreal PixelRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr && engine->paintDevice() != nullptr
                                     ? engine->paintDevice()
                                     : painter.device();
    return device->devicePixelRatioF();
}

}  // namespace

CMemDC::CMemDC(QPainter& target, const QRect& rect) : m_target(target), m_rect(rect) {
    if (!IsScreen(target) || rect.isEmpty()) {
        return;
    }
    const qreal ratio = PixelRatio(target);
    m_pixmap = QPixmap(rect.size() * ratio);
    m_pixmap.setDevicePixelRatio(ratio);
    m_memory.emplace(&m_pixmap);
    m_memory->setFont(target.font());
    m_memory->translate(-rect.topLeft());
}

CMemDC::~CMemDC() {
    if (!m_memory) {
        return;
    }
    m_memory->end();
    m_target.drawPixmap(m_rect.topLeft(), m_pixmap);
}
