#include "service_simule.h"

#include "connexion_http.h"
#include "ecoute_api.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

const QByteArray dossier = "/vantrel/";
const QByteArray typeJson = "application/json; charset=utf-8";
const QByteArray typeHtml = "text/html; charset=UTF-8";

const QByteArray erreurFatalePhp =
    "<br />\n<b>Fatal error</b>:  Uncaught PDOException: SQLSTATE[HY000] [2002] Connection "
    "refused in /var/www/vantrel/compte.php:14\nStack trace:\n#0 {main}\n  thrown in "
    "<b>/var/www/vantrel/compte.php</b> on line <b>14</b><br />\n";

const QByteArray pageIntrouvable =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>404 Not "
    "Found</title>\n</head><body>\n<h1>Not Found</h1>\n<p>The requested URL was not found on "
    "this server.</p>\n</body></html>\n";

// Le script visé par le chemin, ou rien.
QString scriptDe(const QByteArray& chemin)
{
    for (const char* script : {"compte.php", "distant.php"}) {
        if (chemin == dossier + script)
            return QString::fromLatin1(script);
    }
    return {};
}

} // namespace

ServiceSimule::ServiceSimule(QObject* parent)
    : QObject(parent)
{
}

quint16 ServiceSimule::ecouter(quint16 port, const QHostAddress& adresse)
{
    m_ecoute = new EcouteApi(std::nullopt, this);
    return ecouterSur(m_ecoute, port, adresse);
}

quint16 ServiceSimule::ecouterTls(const IdentiteTls& identite, quint16 port,
                                  const QHostAddress& adresse)
{
    m_ecouteTls = new EcouteApi(configurationServeurTls(identite), this);
    return ecouterSur(m_ecouteTls, port, adresse);
}

quint16 ServiceSimule::ecouterSur(EcouteApi* ecoute, quint16 port, const QHostAddress& adresse)
{
    if (!ecoute->listen(adresse, port))
        return 0;
    connect(ecoute, &QTcpServer::newConnection, this, [this, ecoute] {
        while (QTcpSocket* socket = ecoute->nextPendingConnection())
            new ConnexionHttp(socket, *this);
    });
    return ecoute->serverPort();
}

QString ServiceSimule::adresse() const { return adresseDe("http", m_ecoute); }

QString ServiceSimule::adresseTls() const { return adresseDe("https", m_ecouteTls); }

QString ServiceSimule::adresseDe(const char* schema, const EcouteApi* ecoute) const
{
    if (!ecoute)
        return {};
    return QStringLiteral("%1://%2:%3%4")
        .arg(QString::fromLatin1(schema), ecoute->serverAddress().toString())
        .arg(ecoute->serverPort())
        .arg(QString::fromLatin1(dossier));
}

void ServiceSimule::arreter()
{
    for (EcouteApi* ecoute : {m_ecoute, m_ecouteTls}) {
        if (ecoute)
            ecoute->close();
    }
    for (ConnexionHttp* connexion : findChildren<ConnexionHttp*>(Qt::FindDirectChildrenOnly))
        connexion->fermer();
}

void ServiceSimule::retarder(const QString& action, std::chrono::milliseconds delai)
{
    m_retards.insert(action, delai);
}

QList<RequeteRecue> ServiceSimule::requetes(const QString& action) const
{
    QList<RequeteRecue> trouvees;
    for (const RequeteRecue& requete : m_requetes) {
        if (requete.action == action)
            trouvees.append(requete);
    }
    return trouvees;
}

nlohmann::ordered_json ServiceSimule::dernierCorps(const QString& action) const
{
    const QList<RequeteRecue> recues = requetes(action);
    if (recues.isEmpty())
        return nullptr;
    const QByteArray& corps = recues.last().http.corps;
    return nlohmann::ordered_json::parse(corps.begin(), corps.end(), nullptr, false);
}

QCoro::Task<ServiceSimule::Envoi> ServiceSimule::servir(RequeteHttp requete)
{
    const QString script = scriptDe(requete.chemin());
    const QString action = QString::fromUtf8(requete.parametre("a"));
    m_requetes.append({script, action, requete});

    Envoi envoi;
    envoi.retard = m_retards.value(action, std::chrono::milliseconds(0));
    switch (m_derive) {
    case Derive::Muet:
        envoi.muet = true;
        break;
    case Derive::Erreur500:
        envoi.texte = texteReponseHttp(500, typeJson,
                                       R"({"ok":false,"message":"Erreur interne du serveur."})");
        break;
    case Derive::PageHtml:
        envoi.texte = texteReponseHttp(500, typeHtml, erreurFatalePhp);
        break;
    case Derive::CorpsImpose:
        envoi.texte = texteReponseHttp(200, typeJson, m_corpsImpose);
        break;
    case Derive::CoupureEnCours:
        envoi.couperAuMilieu = true;
        envoi.texte = co_await reponseNormale(script, action, requete);
        break;
    case Derive::Aucune:
        envoi.texte = co_await reponseNormale(script, action, requete);
        break;
    }
    co_return envoi;
}

QCoro::Task<ComptesSimules::Reponse> ServiceSimule::reponseDistante(QString action,
                                                                    QByteArray corps)
{
    using Json = ComptesSimules::Json;
    const QJsonDocument document = QJsonDocument::fromJson(corps);
    if (!document.isObject())
        co_return ComptesSimules::Reponse{400,
                                          Json{{"ok", false}, {"message", "Requête illisible."}}};
    const std::optional<QString> email =
        m_comptes.emailDeSession(document.object().value(QStringLiteral("jeton")).toString());
    if (!email)
        co_return ComptesSimules::Reponse{
            401, Json{{"ok", false}, {"message", "Session expirée. Reconnectez-vous."}}};
    const QJsonObject reponse = co_await m_relais.traiter(*email, action, document.object());
    const QByteArray texte = QJsonDocument(reponse).toJson(QJsonDocument::Compact);
    co_return ComptesSimules::Reponse{200, Json::parse(texte.begin(), texte.end())};
}

QCoro::Task<QByteArray> ServiceSimule::reponseNormale(QString script, QString action,
                                                      RequeteHttp requete)
{
    if (script.isEmpty())
        co_return texteReponseHttp(404, "text/html; charset=iso-8859-1", pageIntrouvable);
    ComptesSimules::Reponse reponse;
    QPointer<ServiceSimule> garde(this);
    if (script == u"compte.php")
        reponse = m_comptes.traiter(action, requete.corps);
    else
        reponse = co_await reponseDistante(action, requete.corps);
    // Le service a pu être arrêté pendant que le relais attendait le routeur.
    if (!garde)
        co_return QByteArray();
    co_return texteReponseHttp(m_statutForce ? m_statutForce : reponse.statut, typeJson,
                               QByteArray::fromStdString(reponse.corps.dump()));
}
