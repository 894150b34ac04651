#include "pictureicon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <iterator>
#include <utility>

namespace {
// The densities the build rendered the pictures at, besides their own size (CMake's
// VELMORA_PICTURE_DENSITIES), from the lowest up.
constexpr qreal densities[] = {1, VELMORA_PICTURE_DENSITIES};

QString renderingName(const QString &name, qreal density)
{
    const QString suffix = density == 1 ? QString() : '@' + QString::number(density) + 'x';
    return ":/pictures/" + name + suffix + ".png";
}

class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(const QString &name) : m_name(name)
    {
        if (QFile::exists(renderingName(name + "-disabled", 1)))
            m_disabledName = name + "-disabled";
    }

    QIconEngine *clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }

    // Qt asks for a pixmap in device pixels: the size it shows the icon at times the density.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const bool ownDisabled = mode == QIcon::Disabled && !m_disabledName.isEmpty();
        const QString &name = ownDisabled ? m_disabledName : m_name;
        QPixmap pixmap = rendering(name, size);
        if (pixmap.isNull())
            return pixmap;
        if (pixmap.width() > size.width() || pixmap.height() > size.height()) {
            // Between two densities: the next rendering up, reduced once for that size.
            QPixmap &reduced = m_reduced[{name, {size.width(), size.height()}}];
            if (reduced.isNull())
                reduced = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap = reduced;
        }
        if (mode != QIcon::Normal && !ownDisabled) {
            // As Qt draws a picture in that mode when it has none of its own: greyed out, highlighted…
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            if (!generated.isNull())
                return generated;
        }
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

    // The picture's own size, in logical pixels.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {ownSize()}; }

    // Any size up to the largest rendering's: Windows asks for its icons at the size of the display's
    // setting (48 pixels at 150 %), in device pixels.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = ownSize() * densities[std::size(densities) - 1];
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

private:
    QSize ownSize()
    {
        if (m_ownSize.isEmpty())
            m_ownSize = QImageReader(renderingName(m_name, 1)).size();
        return m_ownSize;
    }

    // The smallest rendering that covers the size asked for, or the largest there is.
    QPixmap rendering(const QString &name, const QSize &size)
    {
        const QSize own = ownSize();
        qreal chosen = densities[std::size(densities) - 1];
        for (qreal density : densities) {
            if ((own * density).width() >= size.width() && (own * density).height() >= size.height()) {
                chosen = density;
                break;
            }
        }
        QPixmap &pixmap = m_renderings[{name, chosen}];
        if (pixmap.isNull()) {
            pixmap.load(renderingName(name, chosen));
            // As Qt gives it to the widgets at that density: set once, the pixmap is shared, not copied.
            pixmap.setDevicePixelRatio(chosen);
        }
        return pixmap;
    }

    QString m_name;
    QString m_disabledName;
    QSize m_ownSize;
    QMap<std::pair<QString, qreal>, QPixmap> m_renderings;
    QMap<std::pair<QString, std::pair<int, int>>, QPixmap> m_reduced;
};
} // namespace

QIcon PictureIcon(const QString &name) { return QIcon(new PictureIconEngine(name)); }
