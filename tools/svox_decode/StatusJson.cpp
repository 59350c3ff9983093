#include "RecordJson.h"

std::optional<nlohmann::json> StatusRecordJson(TNMEA_Typ, const QStringList &) {
    return std::nullopt;
}
