// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TeacherItems.h"

#include "choice/DefaultPupil.h"
#include "results/TeacherCommands.h"

namespace comptelot::app {

namespace {

// The items about one pupil need that pupil; the class items, the two default pupil
// items (saving writes whatever names the main window shows, an empty pupil
// included) and the class overview need the class.
const TeacherItem kItems[] = {
    {u"mnuImpRésultElèveChoisi", u"&Impression des résultats de l'élève choisi",
     TeacherMenu::Pupils, TeacherNeeds::Pupil, results::printChosenPupil},
    {u"mnuLectRésultElèves", u"Lecture des &résultats de tous les élèves pour le niveau choisi",
     TeacherMenu::Pupils, TeacherNeeds::Class, results::openClassResults},
    {u"mnuImpRésultatsElèves",
     u"Im&pression des résultats de tous les élèves pour le niveau choisi", TeacherMenu::Pupils,
     TeacherNeeds::Class, results::printLevelForClass},
    {u"mnuSupRésultElevChoisi", u"&Suppression des résultats de l'élève choisi",
     TeacherMenu::Pupils, TeacherNeeds::Pupil, results::deleteChosenPupil},
    {u"mnuSuppRésultatsElèves",
     u"Suppression des résultats de &tous les élèves de la classe choisie", TeacherMenu::Pupils,
     TeacherNeeds::Class, results::deleteClass},
    {u"mnuEleveDefaut", u"Mettre l'élève choisi comme élève par défaut", TeacherMenu::Options,
     TeacherNeeds::Class, choice::saveDefaultPupil},
    {u"mnuEnleverEleveDefaut", u"Enlever l'élève par défaut", TeacherMenu::Options,
     TeacherNeeds::Class, choice::removeDefaultPupil},
    {u"mnuSuiviClasse", u"Suivi de la &classe (tous les niveaux)", TeacherMenu::Pupils,
     TeacherNeeds::Class, results::openClassOverview},
};

} // namespace

std::span<const TeacherItem> teacherItems() {
    return kItems;
}

} // namespace comptelot::app
