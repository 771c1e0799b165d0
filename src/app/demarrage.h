#pragma once

class InstanceUnique;
class QGuiApplication;
class QQmlEngine;

// Le nom sous lequel les préférences et le coffre de l'application sont rangés.
void nommerApplication();

// Ce que l'application, l'outil de capture et les tests QML préparent de la même façon.
void preparerPlateforme();
void preparerMoteur(QQmlEngine& moteur);

// Le démarrage complet, dans l'ordre ; rend le code de sortie de l'application. `instance` est
// déjà établie comme la première : ses rappels ramènent la fenêtre.
int lancer(QGuiApplication& application, InstanceUnique& instance);
