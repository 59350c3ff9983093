#include "RecordJson.h"

std::vector<nlohmann::json> AisLineJson(const QString &, bool) {
    return {};
}
