// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/PasswordDialog.h"
#include "app/TeacherItems.h"
#include "choice/ChoiceDialogs.h"
#include "data/DataFiles.h"
#include "data/Names.h"
#include "levels/Levels.h"
#include "results/PupilResults.h"
#include "state/LevelCatalogue.h"
#include "state/Services.h"
#include "tools/Tools.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Keyboard.h"
#include "ui/Look.h"
#include "ui/Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <iterator>

namespace comptelot {

namespace {

const QColor kTitleBlue(0x00, 0x00, 0xFF);
const QColor kTitleBlack(0x00, 0x00, 0x00);

// The places of a level's button cmdN and of its description LabelN, one row per
// level of the catalogue; the longer descriptions take a smaller font.
struct LevelLine {
    int top;      // of the button
    int labelTop; // of the description
    qreal points; // of the description
};

const LevelLine kLevelLines[] = {
    {1560, 1575, 20.25}, {2400, 2415, 20.25}, {3120, 3135, 20.25}, {3840, 3855, 20.25},
    {4560, 4575, 20.25}, {5280, 5355, 18},    {6000, 6075, 18},
};
static_assert(std::size(kLevelLines) == levelCount, "one button and description per level");

// cmdQuitter comes after this many level buttons in the tab order.
constexpr int kQuitAfterLevels = 4;

// How long after the start the sound output gets ready: the window shows within a
// tenth of that, and a pupil reaches a level's first sound later.
constexpr int kPrepareSoundMs = 500;

} // namespace

MainWindow::MainWindow(Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("frmDébut"));
    setWindowTitle(QStringLiteral("COMPTELOT 1"));
    setFont(ui::timesFont(12));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    ui::setBackground(client, QColor(0x80, 0xFF, 0xFF));
    setCentralWidget(client);

    setupControls(client);
    setupMenus();
    menuBar()->setFont(QApplication::font());
    // The client area below the menu bar has the window's size; the frame can be
    // resized and the controls keep their places.
    resize(ui::twSize(11850, 8160) + QSize(0, menuBar()->sizeHint().height()));
    layout()->activate();
    openingSteps();
    // Once the window has long been shown, and before a pupil can have reached a
    // level, the sound output gets ready (the program's loads its audio module):
    // nothing of it is loaded before the window shows, and the first sound is not
    // held up by the loading.
    QTimer::singleShot(kPrepareSoundMs, this, [this] { services_.sound().prepare(); });
}

MainWindow::~MainWindow() {
    windows_.destroyAll();
}

void MainWindow::setupControls(QWidget* client) {
    using ui::twRect;
    ui::LabelLook title;
    title.font = ui::timesFont(36);
    title.back = QColor(0xE0, 0xE0, 0xE0);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    title.framed = true;
    title.wrap = false;
    title_ = ui::makeLabel(client, QStringLiteral("lblTitre"), QStringLiteral(" COMPTELOT 1 "),
                           twRect(240, 360, 7095, 885), title);

    ui::LabelLook name;
    name.font = ui::timesFont(18.75, true);
    name.align = Qt::AlignHCenter | Qt::AlignTop;
    name.framed = true;
    name.wrap = false;
    name.text = QColor(0x00, 0x00, 0xFF);
    name.back = QColor(0xC0, 0xC0, 0xFF);
    pupilLabel_ = ui::makeLabel(client, QStringLiteral("lblNomElève"), QString(),
                                twRect(7560, 240, 3975, 495), name);
    pupilLabel_->setToolTip(
        QStringLiteral("Pour faire appraître ton nom ici, utilise le menu Elèves."));

    name.text = Qt::black;
    name.back = QColor(0xFF, 0xE0, 0xC0);
    classLabel_ = ui::makeLabel(client, QStringLiteral("lblClasse"), QString(),
                                twRect(8760, 840, 1815, 495), name);
    classLabel_->setToolTip(
        QStringLiteral("Pour faire apparaître ici le nom de ta classe, utilise le menu Elèves."));

    ui::LabelLook description;
    description.text = QColor(0xC0, 0x00, 0x00);
    description.back = QColor(0xFF, 0xFF, 0xC0);
    description.wrap = false;
    description.sizeToText = true;
    for (const LevelInfo& level : kLevels) {
        const LevelLine& line = kLevelLines[level.number - 1];
        const int number = level.number;
        auto* button =
            ui::makeButton(client, QStringLiteral("cmd%1").arg(number), QString::number(number),
                           twRect(840, line.top, 495, 495), ui::timesFont(18),
                           QStringLiteral("Clique ici pour passer au niveau indiqué."));
        connect(button, &QPushButton::clicked, this,
                [this, number] { levels::openLevel(*this, number); });
        levelButtons_ << button;
        description.font = ui::timesFont(line.points);
        QLabel* label = ui::makeLabel(client, QStringLiteral("Label%1").arg(number),
                                      level.description.toString(),
                                      twRect(1680, line.labelTop, 0, 0), description);
        // "Niveau 1 : Colorier le nombre de cases indiquées oralement", not just "1".
        ui::nameAfter(button, label, QStringLiteral("Niveau %1 : ").arg(number));
    }

    ui::LabelLook prompt;
    prompt.font = ui::timesFont(14.25);
    prompt.text = QColor(0xC0, 0x00, 0xC0);
    prompt.back = QColor(0xFF, 0xFF, 0xFF);
    prompt.align = Qt::AlignHCenter | Qt::AlignTop;
    choosePrompt_ =
        ui::makeLabel(client, QStringLiteral("Label8"),
                      QStringLiteral("Tu dois d'abord choisir le nom de ta classe et ton nom. "
                                     "Pour cela, utilise le menu Elèves."),
                      // 2 pixels higher about its centre than 2078, 6960, 5175 x 615:
                      // the tail of the comma of the second line.
                      twRect(2078, 6945, 5175, 645), prompt);

    auto* quit =
        ui::makeButton(client, QStringLiteral("cmdQuitter"), QStringLiteral("&Quitter"),
                       twRect(7838, 6960, 1935, 735), ui::font(QStringLiteral("MS Sans Serif"), 18),
                       QStringLiteral("Clique ici pour quitter le logiciel."));
    connect(quit, &QPushButton::clicked, this, &MainWindow::quitNow);
    ui::pressOnEnter(quit);
    for (QPushButton* button : std::as_const(levelButtons_)) {
        ui::pressOnEnter(button);
    }

    // Tab order of the buttons: 1, 2, 3, 4, Quitter, 5, 6, 7.
    QList<QWidget*> order(levelButtons_.begin(), levelButtons_.end());
    order.insert(kQuitAfterLevels, quit);
    for (int i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer1"));
    blinkTimer_->setInterval(1000);
    connect(blinkTimer_, &QTimer::timeout, this, &MainWindow::blinkTitle);
}

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* MainWindow::addBarCommand(const QString& name, const QString& caption) {
    auto* item = new QAction(caption, menuBar());
    item->setObjectName(name);
    menuBar()->addAction(item);
    return item;
}

void MainWindow::setupMenus() {
    auto submenu = [this](const QString& name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        // The open menu is named as its entry on the bar reads; "?" as what it holds.
        const QString spoken = QString(caption).remove(QLatin1Char('&'));
        menu->setAccessibleName(spoken == QStringLiteral("?") ? QStringLiteral("Informations")
                                                              : spoken);
        return menu;
    };

    // The teacher items of a menu, from their table.
    auto addTeacherItems = [this](QMenu* menu, app::TeacherMenu which) {
        for (const app::TeacherItem& item : app::teacherItems()) {
            if (item.menu != which) {
                continue;
            }
            QAction* action = addItem(menu, item.name.toString(), item.caption.toString());
            connect(action, &QAction::triggered, this, [this, &item] { item.command(*this); });
            teacherItems_ << TeacherAction{&item, action};
        }
    };

    QMenu* fichier = submenu(QStringLiteral("mnuFichier"), QStringLiteral("&Fichier"));
    soundItem_ = addItem(fichier, QStringLiteral("mnuSons"), QStringLiteral("&Sons"));
    soundItem_->setCheckable(true);
    connect(addItem(fichier, QStringLiteral("mnuQuitter"), QStringLiteral("&Quitter")),
            &QAction::triggered, this, &MainWindow::close);

    QMenu* eleves = submenu(QStringLiteral("mnuElèves"), QStringLiteral("&Elèves"));
    connect(addItem(eleves, QStringLiteral("mnuEntChoixClasse"),
                    QStringLiteral("Entrée et choix de la &classe")),
            &QAction::triggered, this, &MainWindow::chooseClass);
    connect(addItem(eleves, QStringLiteral("mnuEntChoixElève"),
                    QStringLiteral("Entrée et choix des &noms d'élèves")),
            &QAction::triggered, this, &MainWindow::choosePupil);
    pupilResultsItem_ = addItem(eleves, QStringLiteral("mnuLectRésultElève"),
                                QStringLiteral("&Lecture des résultats de l'élève choisi"));
    connect(pupilResultsItem_, &QAction::triggered, this,
            [this] { results::openPupilResults(*this); });
    eleves->addSeparator()->setObjectName(QStringLiteral("mnuSép"));
    addTeacherItems(eleves, app::TeacherMenu::Pupils);

    QMenu* tables = submenu(QStringLiteral("mnuTables"), QStringLiteral("&Tables"));
    for (int n = 2; n <= 9; ++n) {
        connect(addItem(tables, QStringLiteral("mnuTable%1").arg(n),
                        QStringLiteral("Table d'addition de &%1").arg(n)),
                &QAction::triggered, this, [this, n] { tools::openTable(*this, n); });
    }
    connect(addBarCommand(QStringLiteral("mnuSommes10"), QStringLiteral("&Sommes10")),
            &QAction::triggered, this, [this] { tools::openSums10(*this); });
    connect(addBarCommand(QStringLiteral("mnuDoubles"), QStringLiteral("&Doubles")),
            &QAction::triggered, this, [this] { tools::openDoubles(*this); });
    connect(addBarCommand(QStringLiteral("mnuTableau"), QStringLiteral("T&ableau100")),
            &QAction::triggered, this, [this] { tools::openGrid(*this); });
    connect(addBarCommand(QStringLiteral("mnuNombres"), QStringLiteral("NombresChifLet")),
            &QAction::triggered, this, [this] { tools::openNames(*this); });
    connect(addBarCommand(QStringLiteral("mnuCalc"), QStringLiteral("&Calculatrice")),
            &QAction::triggered, this, [this] { tools::openCalc(*this, calcMemory_); });

    addTeacherItems(submenu(QStringLiteral("mnuOptions"), QStringLiteral("&Options")),
                    app::TeacherMenu::Options);

    QMenu* mdp = submenu(QStringLiteral("mnuMDP"), QStringLiteral("&MDP"));
    connect(addItem(mdp, QStringLiteral("mnuMotDePasse"), QStringLiteral("Saisie du mot de passe")),
            &QAction::triggered, this, [this] { app::openPasswordDialog(*this); });

    QMenu* infos = submenu(QStringLiteral("mnuInfos"), QStringLiteral("&?"));
    connect(
        addItem(infos, QStringLiteral("mnuApropos"), QStringLiteral("&A propos de Comptelot 1")),
        &QAction::triggered, this, [this] { app::openAbout(*this); });
}

void MainWindow::openingSteps() {
    blinkTimer_->start();
    setResultsReadable(false);
    setTeacherItemsEnabled(false);
    setLevelsEnabled(false);

    // LoadDefaultPupil: the default pupil file names the class and the pupil.
    // A default pupil that names no class, or a name that cannot name a file, is
    // ignored: the program starts as with none.
    QString unreadable;
    QString ignored;
    const auto pupil = data::LoadDefaultPupil(services_.folder(), &unreadable);
    if (pupil) {
        ignored = data::defaultPupilProblem(*pupil);
    }
    if (pupil && ignored.isEmpty()) {
        setClassName(pupil->className);
        setPupilName(pupil->pupilName);
        setLevelsEnabled(true);
        setResultsReadable(true);
        choosePrompt_->hide();
    } else {
        choosePrompt_->show();
    }
    const QString told =
        !unreadable.isEmpty()
            ? QStringLiteral("L'élève par défaut n'a pas pu être lu : %1.").arg(unreadable)
        : !ignored.isEmpty() ? QStringLiteral("L'élève par défaut est ignoré : %1.").arg(ignored)
                             : QString();
    if (!told.isEmpty()) {
        // Told once the main window shows; the file is left as it is.
        QTimer::singleShot(0, this, [this, told] { services_.dialogs().error(this, told); });
    }
}

void MainWindow::blinkTitle() {
    ++blinkCount_;
    ui::setForeground(title_, (blinkCount_ % 2) ? kTitleBlue : kTitleBlack);
}

QString MainWindow::className() const {
    return classLabel_->text();
}

void MainWindow::setClassName(const QString& name) {
    classLabel_->setText(name);
}

QString MainWindow::pupilName() const {
    return pupilLabel_->text();
}

void MainWindow::setPupilName(const QString& name) {
    pupilLabel_->setText(name);
}

bool MainWindow::soundOn() const {
    return soundItem_->isChecked();
}

bool MainWindow::resultsReadable() const {
    return pupilResultsItem_->isEnabled();
}

void MainWindow::setResultsReadable(bool on) {
    pupilResultsItem_->setEnabled(on);
}

bool MainWindow::levelsEnabled() const {
    // Their own state, whether or not a dialog has locked the whole window.
    return levelButtons_.first()->isEnabledTo(this);
}

void MainWindow::setLevelsEnabled(bool on) {
    for (QPushButton* button : levelButtons_) {
        button->setEnabled(on);
    }
}

const QStringList& MainWindow::teacherItemNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const app::TeacherItem& item : app::teacherItems()) {
            list << item.name.toString();
        }
        return list;
    }();
    return names;
}

void MainWindow::setTeacherItemsEnabled(bool on) {
    for (const TeacherAction& t : std::as_const(teacherItems_)) {
        t.action->setEnabled(on);
    }
}

void MainWindow::openTeacherItems() {
    const bool pupil = !pupilName().isEmpty();
    const bool klass = !className().isEmpty();
    for (const TeacherAction& t : std::as_const(teacherItems_)) {
        t.action->setEnabled(t.item->needs == app::TeacherNeeds::Pupil ? pupil : klass);
    }
}

QAction* MainWindow::action(const QString& name) const {
    auto* found = findChild<QAction*>(name);
    Q_ASSERT_X(found, "MainWindow::action", qPrintable(name));
    return found;
}

void MainWindow::showToFront() {
    ui::bringToFront(this);
}

void MainWindow::chooseClass() {
    setClassName(QString());
    setPupilName(QString());
    setResultsReadable(false);
    choice::openClassDialog(*this);
}

void MainWindow::choosePupil() {
    setPupilName(QString());
    if (className().isEmpty()) {
        services_.dialogs().error(this, QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    // A class name read from the default pupil file may not be able to name its pupil
    // list file; the pupil dialog could then never be left, so it does not open.
    if (const auto problem = data::checkName(data::NameKind::Class, className());
        problem != data::NameProblem::None) {
        services_.dialogs().error(this, data::refusalText(data::NameKind::Class, problem));
        return;
    }
    setResultsReadable(true);
    setLevelsEnabled(true);
    choice::openPupilDialog(*this);
}

void MainWindow::lock(QWidget* window) {
    setEnabled(false);
    if (!lockedBy_.contains(window)) {
        lockedBy_.append(window);
        connect(window, &QObject::destroyed, this, &MainWindow::release);
    }
}

void MainWindow::unlock() {
    for (QObject* window : std::as_const(lockedBy_)) {
        disconnect(window, &QObject::destroyed, this, &MainWindow::release);
    }
    lockedBy_.clear();
    setEnabled(true);
}

void MainWindow::release(QObject* window) {
    if (lockedBy_.removeAll(window) > 0 && lockedBy_.isEmpty()) {
        setEnabled(true);
    }
}

void MainWindow::quitNow() {
    // Every window goes at once, without its own closing steps.
    windows_.destroyAll();
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program ends with its main window: the other windows go with it.
    event->accept();
    windows_.destroyAll();
    QCoreApplication::quit();
}

} // namespace comptelot
