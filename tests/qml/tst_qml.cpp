#include "app/demarrage.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "lock/verrou.h"
#include "simulation/documents_demo.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

// Les composants QML s'exécutent avec les mêmes singletons que dans l'application.
class Preparation : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        preparerPlateforme();
        DocumentsDemo::enregistrer();
        m_store = std::make_unique<Store>();
        Store::definirInstance(m_store.get());
        m_verrou = std::make_unique<Verrou>(*m_store);
        Verrou::definirInstance(m_verrou.get());
        m_verrou->init();
        m_theme = std::make_unique<ThemeControleur>(*m_store);
        ThemeControleur::definirInstance(m_theme.get());
        m_theme->charger();
    }

    void qmlEngineAvailable(QQmlEngine* moteur)
    {
        preparerMoteur(*moteur);
        // La durée de l'essai d'endurance (tools/endurance.sh) ; les autres fichiers l'ignorent.
        moteur->rootContext()->setContextProperty(
            QStringLiteral("minutesEndurance"),
            qEnvironmentVariableIntValue("VANTREL_ENDURANCE_MINUTES"));
    }

private:
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Verrou> m_verrou;
    std::unique_ptr<ThemeControleur> m_theme;
};

QUICK_TEST_MAIN_WITH_SETUP(vantrel, Preparation)

#include "tst_qml.moc"
