#pragma once
// The offline base map: the world's land as rings of positions, read from the compact
// resource that scripts/make-basemap.py writes. The reader trusts nothing in the file: a
// truncated, corrupt or implausible resource is refused as a whole.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <vector>

// One closed ring; x is the longitude, y the latitude, both in 1/10000 minute of arc. The last
// point connects back to the first.
using TLandRing = std::vector<QPoint>;

class TBaseMap {
public:
    // An empty map: sea everywhere.
    TBaseMap() = default;

    // Reads a resource image; on refusal the map stays empty and `error` (when given) says why.
    static TBaseMap Read(const QByteArray &data, QString *error = nullptr);
    // The same from a file or a Qt resource path.
    static TBaseMap Load(const QString &path, QString *error = nullptr);

    const std::vector<TLandRing> &Rings() const { return FRings; }
    bool IsEmpty() const { return FRings.empty(); }

private:
    std::vector<TLandRing> FRings;
};
