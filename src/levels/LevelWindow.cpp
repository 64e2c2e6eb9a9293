// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelWindow.h"

#include "data/DataFiles.h"
#include "levels/ShortScreens.h"
#include "sound/Play.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Outline.h"
#include "ui/SquareLabel.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace comptelot::levels {

namespace {

const QColor kBackground(192, 255, 255);
const QColor kWhite(255, 255, 255);
const QColor kChosen(0, 255, 0);
const QColor kGrey(224, 224, 224);
const QColor kLightYellow(255, 255, 192);
const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);
const QColor kMagenta(192, 0, 192);

using ui::twRect;

QFont buttonFont() {
    return ui::font(QStringLiteral("MS Sans Serif"), 18);
}

ui::LabelLook framedCentred(qreal points, const QColor& text, const QColor& back,
                            bool bold = false) {
    ui::LabelLook look;
    look.font = ui::timesFont(points, bold);
    look.text = text;
    look.back = back;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.framed = true;
    return look;
}

// A square of a control array (range labels, squares): framed, white, black Times
// New Roman 48, centred at the top.
ui::SquareLabel* makeSquare(QWidget* parent, const QString& name, int index, const QRect& place) {
    auto* square = new ui::SquareLabel(index, parent);
    square->setObjectName(ui::indexed(name, index));
    square->setFont(ui::timesFont(48));
    ui::setForeground(square, Qt::black);
    square->setGeometry(place);
    return square;
}

} // namespace

const LevelLayout& levelLayout(int level) {
    const QString colourSquares = QStringLiteral("Colorier les cases");
    const QString addUp = QStringLiteral("Calculer la somme");
    const QString squaresToColour = QStringLiteral(
        "Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.");
    const QString colouredSquares = QStringLiteral(
        "Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.");
    const QString sumToCompute =
        QStringLiteral("Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.");
    const QString numbersBelow = QStringLiteral("Nombres inférieurs à");
    const QString sumsBelow = QStringLiteral("Sommes inférieures à");
    const QStringList numberRanges = {QStringLiteral("5"), QStringLiteral("10"),
                                      QStringLiteral("15"), QStringLiteral("20")};
    const QStringList sumRanges = {QStringLiteral("10"), QStringLiteral("20")};
    const QList<int> numberLefts = {2640, 4440, 6240, 8040};
    const QList<int> sumLefts = {3480, 7200};
    const QString seeBlueSquares =
        QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)");
    const QString seeAbove =
        QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.");
    const QString ole6 = QStringLiteral("OLE6");
    const QString ole7 = QStringLiteral("OLE7");

    // clang-format off
    static const LevelLayout layouts[7] = {
        {QStringLiteral("Colorier le nombre de cases indiqué oralement"),
         colourSquares, {480, 1365}, 5220, 9585,
         squaresToColour, numbersBelow, {360, 1920}, numberRanges, numberLefts,
         seeBlueSquares, 4440, ole7, 7080, false},
        {QStringLiteral("Colorier le nombre de cases indiqué sur l'écran"),
         colourSquares, {480, 1365}, 5220, 9585,
         squaresToColour, numbersBelow, {360, 1920}, numberRanges, numberLefts,
         seeBlueSquares, 4440, ole7, 7080, false},
        {QStringLiteral("Ecrire le nombre de cases coloriées"),
         QStringLiteral("Ecrire le nombre de cases"), {360, 1417}, 5400, 9720,
         colouredSquares, numbersBelow, {360, 2040}, numberRanges, numberLefts,
         seeAbove, 4440, ole7, 7080, false},
        {QStringLiteral("Ecrire la somme correspondant aux cases coloriées"),
         QStringLiteral("Ecrire la somme"), {360, 1410}, 5400, 9720,
         colouredSquares, sumsBelow, {360, 2040}, sumRanges, sumLefts,
         seeAbove, 4440, ole7, 7080, true},
        {QStringLiteral("Colorier les cases correspondant à la somme indiquée"),
         colourSquares, {360, 1410}, 5400, 9720,
         colouredSquares, sumsBelow, {480, 2040}, sumRanges, sumLefts,
         seeBlueSquares, 4440, ole6, 7080, true},
        {QStringLiteral("Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)"),
         addUp, {360, 1410}, 5400, 9720,
         sumToCompute, sumsBelow, {360, 2040}, sumRanges, sumLefts,
         seeAbove, 4200, ole7, 7080, true},
        {QStringLiteral("Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)"),
         addUp, {360, 1410}, 5400, 9720,
         sumToCompute, sumsBelow, {360, 2040}, sumRanges, sumLefts,
         seeAbove, 4200, ole7, 7200, true},
    };
    // clang-format on
    return layouts[std::clamp(level, 1, 7) - 1];
}

LevelWindow::LevelWindow(RunState& main, int level)
    : ui::Window(windowName(level), levelLayout(level).caption, ui::Frame::Standard,
                 QSize(11880, 8490)),
      main_(main), level_(level), layout_(levelLayout(level)), engine_(layout_.sums) {
    setFixedSize(ui::twSize(11880, 8490));
    setFont(ui::timesFont(12));
    ui::setBackground(this, kBackground);
    setupTitles(layout_);
    setupRange(layout_);
    setupFeedback(layout_);
    setupCounters();
    setupButtons();
    setupTimers();
}

LevelWindow::~LevelWindow() = default;

void LevelWindow::setupTitles(const LevelLayout& layout) {
    ui::LabelLook title = framedCentred(36, QColor(255, 0, 0), kGrey);
    title.wrap = false;
    title.sizeToText = true;
    ui::makeLabel(this, QStringLiteral("lblTitre"), QStringLiteral("COMPTELOT 1"),
                  twRect(360, 240, 6720, 885), title);

    ui::LabelLook niveau = framedCentred(36, Qt::black, kLightYellow);
    niveau.wrap = false;
    ui::makeLabel(this, QStringLiteral("lblNiveau"), QStringLiteral("Niveau %1").arg(level_),
                  twRect(7800, 240, 3255, 855), niveau);

    ui::LabelLook heading;
    heading.font = ui::timesFont(24);
    heading.text = kBlue;
    heading.wrap = false;
    heading.sizeToText = true;
    ui::makeLabel(this, QStringLiteral("Label1"), layout.heading,
                  twRect(layout.headingAt.x(), layout.headingAt.y(), 0, 0), heading);

    ui::LabelLook name = framedCentred(18.75, kBlue, QColor(192, 192, 255), true);
    name.wrap = false;
    lblNomEleve_ = ui::makeLabel(this, QStringLiteral("lblNomElève"), QString(),
                                 twRect(layout.pupilLeft, 1440, 3975, 495), name);
    name.text = Qt::black;
    name.back = QColor(255, 224, 192);
    lblClasse_ = ui::makeLabel(this, QStringLiteral("lblClasse"), QString(),
                               twRect(layout.classLeft, 1440, 1815, 495), name);
}

void LevelWindow::setupRange(const LevelLayout& layout) {
    ui::LabelLook instruction;
    instruction.font = ui::timesFont(24);
    instruction.text = kPurple;
    instruction.align = Qt::AlignHCenter | Qt::AlignTop;
    lblConsDep_ = ui::makeLabel(this, QStringLiteral("lblConsDép"), layout.instruction,
                                twRect(2640, 2400, 6615, 1695), instruction);

    const QList<int>& lefts = layout.rangeLefts;
    for (int k = 0; k < lefts.size(); ++k) {
        ui::SquareLabel* label =
            makeSquare(this, QStringLiteral("NbTot"), k, twRect(lefts[k], 4920, 1215, 1215));
        label->setText(layout.rangeLabels.value(k));
        connect(label, &ui::SquareLabel::clicked, this, &LevelWindow::rangeClicked);
        nbTot_ << label;
    }

    ui::LabelLook rangeText;
    rangeText.font = ui::timesFont(24);
    rangeText.text = kPurple;
    rangeText.wrap = false;
    // 4815 wide on every level: level 7's text "Sommes inférieures à 20" needs it too.
    const QPoint at = layout.rangeTextAt;
    lblNbInf_ = ui::makeLabel(this, QStringLiteral("lblNbInf"), QString(),
                              twRect(at.x(), at.y(), 4815, 615), rangeText);
}

void LevelWindow::setupButtons() {
    // The orange outline is drawn under the buttons, around cmdAide.
    shape1_ = new ui::Outline(this, QStringLiteral("Shape1"), twRect(8520, 5400, 1335, 615), 7,
                              QColor(255, 128, 0));
    cmdCommencer_ =
        ui::makeButton(this, QStringLiteral("CmdCommencer"), QStringLiteral("&Commencer"),
                       twRect(4673, 6960, 2535, 615), buttonFont(),
                       QStringLiteral("Clique ici pour valider ta réponse."));
    cmdValider_ = ui::makeButton(this, QStringLiteral("cmdValider"), QStringLiteral("&Valider"),
                                 twRect(6840, 5400, 1455, 615), buttonFont(),
                                 QStringLiteral("Clique ici pour valider ta réponse."));
    cmdAide_ = ui::makeButton(this, QStringLiteral("cmdAide"), QStringLiteral("&Aide"),
                              twRect(8520, 5400, 1335, 615), buttonFont(),
                              QStringLiteral("Clique ici pour obtenir de l'aide."));
    cmdSuivant_ = ui::makeButton(this, QStringLiteral("cmdSuivant"), QStringLiteral("&Suivant"),
                                 twRect(10080, 5400, 1455, 615), buttonFont(),
                                 QStringLiteral("Clique ici pour passer au produit suivant."));
    cmdFermer_ = ui::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), twRect(8460, 7680, 1455, 615),
        buttonFont(),
        QStringLiteral("Clique ici pour fermer cette fenêtre et revenir à la page de départ."));
    for (QPushButton* button : {cmdCommencer_, cmdValider_, cmdAide_, cmdSuivant_, cmdFermer_}) {
        button->setAutoDefault(false);
    }
    connect(cmdCommencer_, &QPushButton::clicked, this, &LevelWindow::commencer);
    connect(cmdValider_, &QPushButton::clicked, this, &LevelWindow::valider);
    connect(cmdAide_, &QPushButton::clicked, this, &LevelWindow::aide);
    connect(cmdSuivant_, &QPushButton::clicked, this, &LevelWindow::suivant);
    connect(cmdFermer_, &QPushButton::clicked, this, &LevelWindow::closeWindow);
    // The title bar's close box does what cmdFermer does, at any moment of the series.
    setCloseButton(cmdFermer_);
}

void LevelWindow::setupFeedback(const LevelLayout& layout) {
    ui::LabelLook juste = framedCentred(27.75, QColor(0, 128, 0), kLightYellow);
    label3_ = ui::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Juste"),
                            twRect(8400, 4440, 1575, 735), juste);
    ui::LabelLook faux = framedCentred(27.75, QColor(192, 0, 0), QColor(255, 192, 255));
    lblFaux_ = ui::makeLabel(this, QStringLiteral("lblFaux"), QStringLiteral("Faux"),
                             twRect(8400, 4440, 1575, 735), faux);
    ui::LabelLook again = framedCentred(12, Qt::black, QColor(192, 192, 255), true);
    label4_ = ui::makeLabel(this, QStringLiteral("Label4"), layout.secondWrong,
                            twRect(7440, layout.secondWrongTop, 3495, 735), again);
}

void LevelWindow::setupCounters() {
    ui::LabelLook caption;
    caption.font = ui::timesFont(12, true, true);
    caption.text = kBlue;
    lblEssais_ = ui::makeLabel(this, QStringLiteral("lblEssais"), QStringLiteral("Nombre d'essais"),
                               twRect(6840, 6240, 855, 615), caption);
    caption.text = kMagenta;
    caption.align = Qt::AlignHCenter | Qt::AlignTop;
    lblScore_ = ui::makeLabel(this, QStringLiteral("lblScore"), QStringLiteral("Score sur 100"),
                              twRect(9600, 6240, 855, 615), caption);

    ui::LabelLook count = framedCentred(24, Qt::black, kGrey);
    count.wrap = false;
    lblNbEssais_ = ui::makeLabel(this, QStringLiteral("lblNbEssais"), QString(),
                                 twRect(7920, 6240, 735, 615), count);
    lblNbPoints_ = ui::makeLabel(this, QStringLiteral("lblNbPoints"), QString(),
                                 twRect(10680, 6240, 855, 615), count);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    progressBar1_->setGeometry(twRect(6840, layout_.progressTop, 4695, 375));
}

void LevelWindow::setupTimers() {
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    for (QTimer* timer : {timer1_, timer3_}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(SeriesEngine::kTickMs);
    }
    connect(timer1_, &QTimer::timeout, this, &LevelWindow::congratulationTick);
    connect(timer3_, &QTimer::timeout, this, &LevelWindow::endTick);
}

void LevelWindow::setTickInterval(int ms) {
    timer1_->setInterval(ms);
    timer3_->setInterval(ms);
}

QLabel* LevelWindow::makeHelpLabel(const QString& name, const QRect& place, qreal points) {
    ui::LabelLook help = framedCentred(points, kMagenta, QColor(192, 255, 192), true);
    QLabel* label = ui::makeLabel(this, name, QString(), place, help);
    helpLabels_ << label;
    return label;
}

QList<ui::SquareLabel*> LevelWindow::makeSquares(const QString& name, int count, int top,
                                                 bool clickable) {
    QList<ui::SquareLabel*> squares;
    for (int i = 0; i < count; ++i) {
        ui::SquareLabel* square = makeSquare(
            this, name, i, twRect(360 + 1200 * (i % 5), top + 1200 * (i / 5), 1215, 1215));
        if (clickable) {
            square->setToolTip(QStringLiteral("Clique sur cette case pour changer sa couleur."));
        }
        squares << square;
    }
    return squares;
}

QLabel* LevelWindow::makeQuestionLabel(const QString& name, const QRect& place, qreal points) {
    ui::LabelLook look = framedCentred(points, QColor(0, 0, 192), QColor(128, 255, 128));
    look.wrap = false;
    return ui::makeLabel(this, name, QString(), place, look);
}

QLabel* LevelWindow::makeSignLabel(const QString& name, const QString& sign, const QRect& place,
                                   qreal points) {
    ui::LabelLook look;
    look.font = ui::timesFont(points, true);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.wrap = false;
    return ui::makeLabel(this, name, sign, place, look);
}

ui::TextBox* LevelWindow::makeAnswerBox(const QString& name, const QRect& place, qreal points,
                                        bool backspaceKept) {
    auto* box = new ui::TextBox(this);
    box->setObjectName(name);
    box->setFont(ui::timesFont(points));
    box->setAlignment(Qt::AlignCenter);
    ui::setForeground(box, Qt::black);
    ui::setBackground(box, QColor(128, 255, 128));
    box->setDigitsOnly(backspaceKept);
    box->setGeometry(place);
    return box;
}

int LevelWindow::drawNumber() {
    return engine_.draw(random_ ? random_->next() : 0.0f);
}

void LevelWindow::play(const QString& recording) {
    sound::play(main_, objectName(), recording);
}

void LevelWindow::playStartRecording() {
    const QString start = startRecording();
    if (!start.isEmpty()) {
        play(start);
    }
}

void LevelWindow::open() {
    openingSteps();
}

void LevelWindow::openingSteps() {
    random_ = main_.services().newRandom();
    timer1_->stop();
    timer3_->stop();
    for (QWidget* w : std::initializer_list<QWidget*>{
             progressBar1_, lblNbEssais_, cmdSuivant_, cmdFermer_, cmdAide_, cmdValider_, shape1_,
             lblFaux_, lblNbInf_, label3_, label4_, lblEssais_, lblScore_, lblNbPoints_}) {
        w->hide();
    }
    setQuestionVisible(false);
    setHelpLabelsVisible(false);
    setAnswerInputsVisible(false);
    copyNames();
    for (ui::SquareLabel* label : nbTot_) {
        label->setColour(kWhite);
        label->show();
    }
    cmdCommencer_->show();
    cmdCommencer_->setEnabled(false);
}

void LevelWindow::copyNames() {
    lblClasse_->setText(main_.className());
    lblNomEleve_->setText(main_.pupilName());
}

void LevelWindow::setHelpLabelsVisible(bool visible) {
    for (QLabel* label : helpLabels_) {
        label->setVisible(visible);
    }
}

void LevelWindow::moveFocus(QWidget* widget) {
    if (widget) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void LevelWindow::rangeClicked(int k) {
    // The engine refuses the label already chosen, and any once the series has begun.
    if (k < 0 || k >= nbTot_.size() || !engine_.chooseRange(k)) {
        return;
    }
    for (ui::SquareLabel* label : nbTot_) {
        label->setColour(kWhite);
    }
    nbTot_[k]->setColour(kChosen);
    cmdCommencer_->setEnabled(true);
}

void LevelWindow::commencer() {
    copyNames();
    if (!engine_.start(lblNomEleve_->text())) {
        return;
    }
    for (ui::SquareLabel* label : nbTot_) {
        label->hide();
    }
    lblConsDep_->hide();
    cmdCommencer_->hide();
    lblNbEssais_->show();
    progressBar1_->setValue(0);
    progressBar1_->show();
    setQuestionVisible(true);
    lblNbEssais_->setText(QString::number(engine_.exercise()));
    cmdSuivant_->setEnabled(false);
    cmdSuivant_->show();
    cmdFermer_->setEnabled(false);
    cmdFermer_->show();
    cmdAide_->hide();
    cmdValider_->setEnabled(true);
    cmdValider_->show();
    shape1_->hide();
    setHelpLabelsVisible(false);
    lblFaux_->hide();
    lblNbInf_->setText(layout_.rangePrefix + QLatin1Char(' ') + QString::number(engine_.limit()));
    lblNbInf_->show();
    label3_->hide();
    label4_->hide();
    setAnswerInputsVisible(true);
    lblEssais_->show();
    lblScore_->show();
    lblNbPoints_->clear();
    lblNbPoints_->show();
    DrawExercise();
    moveFocus(focusAtStart());
    playStartRecording();
}

void LevelWindow::valider() {
    if (!engine_.canAnswer()) {
        return;
    }
    cmdValider_->setEnabled(false);
    const bool right = CheckAnswer();
    switch (engine_.answer(right)) {
    case SeriesEngine::Verdict::Right:
        play(QStringLiteral("OLE1"));
        revealQuestion();
        label3_->show();
        disableAnswerInputs(true);
        progressBar1_->setValue(engine_.score());
        lblNbPoints_->setText(QString::number(engine_.score()));
        cmdAide_->hide();
        shape1_->hide();
        setHelpLabelsVisible(false);
        cmdSuivant_->setEnabled(true);
        break;
    case SeriesEngine::Verdict::FirstWrong:
        cmdAide_->setEnabled(true);
        cmdAide_->show();
        disableAnswerInputs(false);
        shape1_->show();
        cmdSuivant_->setEnabled(false);
        lblFaux_->show();
        play(QStringLiteral("OLE4"));
        return;
    case SeriesEngine::Verdict::SecondWrong:
        setHelpLabelsVisible(false);
        cmdAide_->hide();
        shape1_->hide();
        label4_->show();
        revealQuestion();
        play(layout_.secondWrongRecording);
        ShowRightAnswer();
        disableAnswerInputs(true);
        cmdSuivant_->setEnabled(true);
        break;
    }
    if (engine_.finished()) {
        endSeries();
    } else if (movesFocus()) {
        moveFocus(cmdSuivant_);
    }
}

void LevelWindow::endSeries() {
    cmdSuivant_->setEnabled(false);
    writeResults();
    if (engine_.congratulates()) {
        timer1_->start();
    } else {
        timer3_->start();
    }
    cmdFermer_->setEnabled(true);
    if (movesFocus()) {
        moveFocus(cmdFermer_);
    }
}

void LevelWindow::writeResults() {
    Services& services = main_.services();
    const data::WriteResult written =
        data::WriteResultLine(services.folder(), engine_.pupilName(), level_, engine_.score(),
                              services.today(), engine_.limit());
    if (written) {
        main_.setResultsReadable(true);
        return;
    }
    services.dialogs().error(
        this, QStringLiteral("Les résultats de cette série n'ont pas pu être enregistrés "
                             "dans le fichier de l'élève \"%1\" : %2.")
                  .arg(engine_.pupilName(), written.error));
}

void LevelWindow::aide() {
    if (!engine_.help()) {
        return;
    }
    setHelpLabelsVisible(true);
    cmdAide_->setEnabled(false);
    cmdValider_->setEnabled(true);
    lblFaux_->hide();
    enableAnswerInputs();
    ShowHelp();
}

void LevelWindow::suivant() {
    if (!engine_.next()) {
        return;
    }
    cmdSuivant_->setEnabled(false);
    lblFaux_->hide();
    cmdValider_->setEnabled(true);
    lblNbEssais_->setText(QString::number(engine_.exercise()));
    label3_->hide();
    label4_->hide();
    cmdAide_->hide();
    clearAnswerInputs();
    setQuestionVisible(true);
    DrawExercise();
    if (replaysStartAtNext()) {
        playStartRecording();
    }
    moveFocus(focusAtNext());
}

void LevelWindow::congratulationTick() {
    switch (engine_.congratulationTick()) {
    case SeriesEngine::ScreenStep::Show:
        showBravo(main_);
        break;
    case SeriesEngine::ScreenStep::Close:
        closeBravo(main_);
        timer1_->stop();
        break;
    case SeriesEngine::ScreenStep::Nothing:
        timer1_->stop();
        break;
    }
}

void LevelWindow::endTick() {
    switch (engine_.endTick()) {
    case SeriesEngine::ScreenStep::Show:
        showEnd(main_);
        break;
    case SeriesEngine::ScreenStep::Close:
        closeEnd(main_);
        timer3_->stop();
        break;
    case SeriesEngine::ScreenStep::Nothing:
        timer3_->stop();
        break;
    }
}

void LevelWindow::closeEvent(QCloseEvent* event) {
    ui::Window::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    timer1_->stop();
    timer3_->stop();
    // The screen that this window's timer showed goes with it.
    if (engine_.congratulationShown()) {
        closeBravo(main_);
    }
    if (engine_.endShown()) {
        closeEnd(main_);
    }
}

} // namespace comptelot::levels
