#pragma once

#include <QJSEngine>

class QQmlEngine;

// Les objets qui vivent autant que le processus (préférences, thème, compte, verrou) sont créés
// dans main() puis donnés aux vues QML comme singletons, sans que le moteur les possède.
template <typename T>
class InstanceProcessus {
public:
    static T* instance() { return s_instance; }
    static void definirInstance(T* instance) { s_instance = instance; }

    static T* create(QQmlEngine*, QJSEngine*)
    {
        Q_ASSERT(s_instance);
        QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
        return s_instance;
    }

protected:
    ~InstanceProcessus()
    {
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};
