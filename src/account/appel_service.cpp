#include "appel_service.h"

#include "app/attendre_signal.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace {

using Json = nlohmann::ordered_json;

Json refus(const char* message, bool horsLigne = false)
{
    Json reponse{{"ok", false}};
    if (horsLigne)
        reponse["hors_ligne"] = true;
    reponse["message"] = message;
    return reponse;
}

Json horsLigne() { return refus("Pas de connexion Internet.", true); }
Json injoignable() { return refus("Serveur injoignable."); }

bool estPanneReseau(QNetworkReply::NetworkError erreur)
{
    return erreur > QNetworkReply::NoError && erreur < QNetworkReply::ContentAccessDenied;
}

QNetworkRequest requetePour(const AccesService& acces, const QString& script, const QString& action)
{
    QNetworkRequest requete(QUrl(acces.adresse + script + QStringLiteral("?a=") + action));
    requete.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/json; charset=utf-8"));
    // Une redirection changerait le POST en GET : la réponse reçue, quelle qu'elle soit, décide.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    requete.setTransferTimeout(static_cast<int>(acces.delaiSilence.count()));
    if (!acces.autoritesEnPlus.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(acces.autoritesEnPlus);
        requete.setSslConfiguration(tls);
    }
    return requete;
}

// La réponse, une fois le corps entier reçu : seul le corps compte, pas le statut HTTP.
Json lireCorps(const QByteArray& corps)
{
    // Le décodeur refuse aussi l'UTF-8 mal formé.
    Json valeur = Json::parse(corps.begin(), corps.end(), nullptr, false);
    if (valeur.is_discarded())
        return injoignable();
    if (!valeur.is_object())
        return refus("Réponse du serveur illisible.");
    return valeur;
}

} // namespace

QString AccesService::adresseDeConstruction() { return QStringLiteral(VANTREL_ADRESSE_SERVICE); }

bool AccesService::configure() const
{
    return !adresse.isEmpty() && !adresse.contains(QStringLiteral("A_REMPLACER"));
}

bool estAccepte(const Json& reponse)
{
    const auto ok = reponse.find("ok");
    return ok != reponse.end() && ok->is_boolean() && ok->get<bool>();
}

// Un client neuf par appel : aucun cookie, aucune connexion gardée d'un appel à l'autre. Il est
// fermé dès la réponse lue, ou dès la panne.
QCoro::Task<Json> appelService(AccesService acces, QString script, QString action, Json corps)
{
    const auto gestionnaire = std::make_unique<QNetworkAccessManager>();
    const std::unique_ptr<QNetworkReply> reponse(gestionnaire->post(
        requetePour(acces, script, action), QByteArray::fromStdString(corps.dump())));

    // Cette limite ne porte que sur l'établissement : elle tombe dès que la requête est partie ;
    // le silence qui suit est borné par la requête elle-même.
    bool envoyee = false;
    bool delaiDepasse = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(reponse.get(), &QNetworkReply::requestSent, &limite, [&] {
        envoyee = true;
        limite.stop();
    });
    QObject::connect(&limite, &QTimer::timeout, reponse.get(), [&] {
        delaiDepasse = true;
        reponse->abort();
    });
    limite.start(acces.delaiConnexion);

    if (!reponse->isFinished())
        co_await attendreSignal(reponse.get(), &QNetworkReply::finished);

    const QNetworkReply::NetworkError erreur = reponse->error();
    if (delaiDepasse)
        co_return horsLigne();
    if (estPanneReseau(erreur)) {
        // Avant la requête partie : pas de réseau, nom inconnu, connexion refusée ou coupée.
        // Après : la connexion est tombée pendant la lecture de la réponse.
        if (erreur == QNetworkReply::SslHandshakeFailedError || envoyee)
            co_return injoignable();
        co_return horsLigne();
    }
    if (!reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_return injoignable();
    co_return lireCorps(reponse->readAll());
}
