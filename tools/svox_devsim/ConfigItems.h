#pragma once
// The configuration items the device keeps, with the rules their values must follow, and the
// store that tells the values in use from the values saved to flash.
#include <QMap>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace devsim {

enum class FieldKind { Flag, Int, Digits, Text, Choice };

struct FieldRule {
    FieldKind kind = FieldKind::Flag;
    qint64 min = 0;      // Int: smallest value; Digits, Text: unused
    qint64 max = 0;      // Int: largest value; Digits: exact length; Text: longest length
    QStringList choices; // Choice: the accepted texts

    bool Accepts(const QString &value) const;
};

struct ItemSpec {
    QString name;                  // as on the wire ("MMSI", "GPSCONF", "SSD")
    std::vector<FieldRule> fields; // the value fields of the reply, in wire order
    int settable = 0;              // how many leading fields a set sentence carries (0: none)
    QStringList defaults;          // factory values, one per field
};

// Every stored item, in the order the tool reads them.
const std::vector<ItemSpec> &ConfigItems();
const ItemSpec *FindItem(const QString &name);

class ConfigStore {
public:
    ConfigStore();

    // The values in use (what queries report).
    QStringList Current(const QString &item) const { return FCurrent.value(item); }
    // The values saved to flash (what the device would come up with after a power cycle).
    QStringList Stored(const QString &item) const { return FStored.value(item); }
    QString Field(const QString &item, int index) const;
    bool Flag(const QString &item, int index) const { return Field(item, index) == QLatin1String("1"); }
    int Int(const QString &item, int index) const { return Field(item, index).toInt(); }

    // Applies the leading `settable` values of a set sentence; false (nothing changed) when the
    // item is unknown, not settable, or a value breaks its rule. Extra trailing fields are ignored.
    bool Set(const QString &item, const QStringList &values);
    // Writes every field, read-only ones included (scenario files); same validation.
    bool Assign(const QString &item, const QStringList &values);
    bool Unsaved(const QString &item) const { return FCurrent.value(item) != FStored.value(item); }
    QStringList UnsavedItems() const;
    void Save() { FStored = FCurrent; }
    void FactoryReset();

    // {"MMSI": ["211234560"], ...}; values may be strings, numbers or booleans, a lone value may
    // stand without the array. Throws std::runtime_error naming the offending item.
    void LoadJson(const nlohmann::json &items, bool asStored);
    nlohmann::json ToJson(bool stored) const;

private:
    bool Write(const QString &item, const QStringList &values, int count);

    QMap<QString, QStringList> FCurrent;
    QMap<QString, QStringList> FStored;
};

} // namespace devsim
