#include "RecordJson.h"

std::optional<nlohmann::json> ConfigRecordJson(TNMEA_Typ, const QStringList &) {
    return std::nullopt;
}
