#include "refus_compte.h"

QString messageOu(const nlohmann::ordered_json& reponse, const QString& defaut)
{
    const auto message = reponse.find("message");
    if (message == reponse.end() || !message->is_string() ||
        message->get_ref<const std::string&>().empty())
        return defaut;
    return QString::fromStdString(message->get<std::string>());
}
