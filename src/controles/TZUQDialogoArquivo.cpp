/*
 * Builds the layout shared by the file dialogs and routes its events to hooks that each concrete
 * dialog supplies. The tree's folder changes feed the list, clicks and Enter reach the handlers
 * through GuardaEventos, and type changes set the list's extension filter. Execute runs the modal
 * loop with m_executando set, which TZUQDialogoUnico::Libera reads. Each non-spontaneous show
 * centres the dialog, applies FilterIndex and calls FormShow. Static helpers parse the filter text
 * and join paths.
 */
#include "controles/TZUQDialogoArquivo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>

#include "controles/ArvorePastas.h"
#include "controles/ListaArquivos.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/Posicao.h"
#include "controles/TSchemeColors.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/Diretorios.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

// The line colour of the three frames.
constexpr QRgb kLinhaQuadro = 0xB9D0DE;

void pintaTexto(QWidget* w) {
  QPalette p = w->palette();
  // Only the Active and Inactive groups are set, so disabled text keeps the style's colours.
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(grupo, QPalette::WindowText, PaletaTolv::cor(PaletaTolv::kTexto));
    p.setColor(grupo, QPalette::Text, PaletaTolv::cor(PaletaTolv::kTexto));
    p.setColor(grupo, QPalette::ButtonText, PaletaTolv::cor(PaletaTolv::kTexto));
  }
  w->setPalette(p);
}

void pintaVisao(QWidget* w) {
  pintaTexto(w);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, PaletaTolv::cor(PaletaTolv::kFundo));
  // Base and AlternateBase get the same colour, so alternating rows do not stripe.
  p.setColor(QPalette::AlternateBase, PaletaTolv::cor(PaletaTolv::kFundo));
  w->setPalette(p);
}

TTolvButton* botao(const QString& nome, const QString& caption, QWidget* pai) {
  auto* b = new TTolvButton(caption, pai);
  b->setObjectName(nome);
  b->Scheme().SetSchemeColor(TSchemeColor::scTolv);
  // All three text states get one colour, so hovering or pressing does not recolour the caption.
  for (int i : {TSchemeColors::ColorText, TSchemeColors::OverColorText, TSchemeColors::DownColorText})
    b->Scheme().SetCor(i, PaletaTolv::cor(PaletaTolv::kTexto));
  b->setFixedSize(75, 25);
  return b;
}

}  // namespace

TZUQDialogoArquivo::TZUQDialogoArquivo(const QString& caption, const QString& acao, const QStringList& tipos,
                                       QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(caption);
  setFont(PaletaTolv::arial(8));
  resize(720, 440);
  PaletaTolv::pinta(this, PaletaTolv::kFundo);

  auto* divisor = new QSplitter(Qt::Horizontal, this);
  divisor->setObjectName(QStringLiteral("Splitter1"));
  // The tree and list share width 1:3 on resize, start at 210 and 500 pixels, and neither can be
  // collapsed away.
  divisor->setChildrenCollapsible(false);
  auto* molduraArvore = new MolduraTolv(PaletaTolv::cor(kLinhaQuadro), PaletaTolv::cor(PaletaTolv::kFundo), divisor);
  m_arvore = new ArvorePastas(molduraArvore);
  m_arvore->setObjectName(QStringLiteral("ShellTreeView1"));
  molduraArvore->layoutInterno(0)->addWidget(m_arvore);
  auto* molduraLista = new MolduraTolv(PaletaTolv::cor(kLinhaQuadro), PaletaTolv::cor(PaletaTolv::kFundo), divisor);
  m_lista = new ListaArquivos(molduraLista);
  m_lista->setObjectName(QStringLiteral("ShellListView1"));
  molduraLista->layoutInterno(0)->addWidget(m_lista);
  divisor->setStretchFactor(0, 1);
  divisor->setStretchFactor(1, 3);
  divisor->setSizes({210, 500});
  for (QAbstractScrollArea* v : {static_cast<QAbstractScrollArea*>(m_arvore), static_cast<QAbstractScrollArea*>(m_lista)}) {
    pintaVisao(v);
    // The MolduraTolv frames draw the border, so the views' own frames are removed.
    v->setFrameShape(QFrame::NoFrame);
  }

  auto* quadro = new MolduraTolv(PaletaTolv::cor(kLinhaQuadro), PaletaTolv::cor(PaletaTolv::kCaixa), this);
  quadro->setObjectName(QStringLiteral("Panel1"));
  auto* rotuloNome = new QLabel(QStringLiteral("Nome do Arquivo:"), quadro);
  rotuloNome->setObjectName(QStringLiteral("Label1"));
  auto* rotuloTipo = new QLabel(QStringLiteral("Arquivos do Tipo:"), quadro);
  rotuloTipo->setObjectName(QStringLiteral("Label2"));
  m_edit = new QLineEdit(quadro);
  m_edit->setObjectName(QStringLiteral("Edit1"));
  m_tipos = new QComboBox(quadro);
  m_tipos->setObjectName(QStringLiteral("ComboBox2"));
  // The combo keeps room for at least 20 characters, whatever the entries' length.
  m_tipos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_tipos->setMinimumContentsLength(20);
  m_tipos->addItems(tipos);
  rotuloNome->setBuddy(m_edit);
  rotuloTipo->setBuddy(m_tipos);
  m_acao = botao(QStringLiteral("SpeedButton2"), acao, quadro);
  m_cancelar = botao(QStringLiteral("SpeedButton3"), QStringLiteral("Cancelar"), quadro);
  for (QWidget* w : {static_cast<QWidget*>(rotuloNome), static_cast<QWidget*>(rotuloTipo),
                     static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_tipos)})
    pintaTexto(w);

  // As the system's dialogs lay it out: the name over the type, each with its button.
  auto* grade = new QGridLayout(quadro);
  grade->setContentsMargins(12, 8, 12, 8);
  grade->setHorizontalSpacing(10);
  grade->setVerticalSpacing(6);
  grade->addWidget(rotuloNome, 0, 0);
  grade->addWidget(m_edit, 0, 1);
  grade->addWidget(m_acao, 0, 2);
  grade->addWidget(rotuloTipo, 1, 0);
  grade->addWidget(m_tipos, 1, 1);
  grade->addWidget(m_cancelar, 1, 2);
  grade->setColumnStretch(1, 1);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 8);
  raiz->setSpacing(8);
  raiz->addWidget(divisor, 1);
  raiz->addWidget(quadro);

  // A folder chosen in the tree is listed at once.
  connect(m_arvore, &ArvorePastas::PastaMudou, m_lista, &ListaArquivos::MostraPasta);
  // Clicks, double clicks, the action button and Enter run inside GuardaEventos::executa. Cancel
  // and type changes connect directly.
  connect(m_arvore, &ArvorePastas::Clicada, this, [this] { GuardaEventos::executa([this] { ShellTreeView1Click(); }); });
  connect(m_lista, &ListaArquivos::Clicada, this, [this] { GuardaEventos::executa([this] { ShellListView1Click(); }); });
  connect(m_lista, &ListaArquivos::Ativada, this, [this] { GuardaEventos::executa([this] { ShellListView1DblClick(); }); });
  connect(m_acao, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { SpeedButton2Click(); }); });
  connect(m_cancelar, &TTolvButton::clicked, this, &TZUQDialogoArquivo::SpeedButton3Click);
  connect(m_edit, &QLineEdit::returnPressed, this, [this] { GuardaEventos::executa([this] { SpeedButton2Click(); }); });
  connect(m_tipos, &QComboBox::currentIndexChanged, this, &TZUQDialogoArquivo::aoMudarTipo);
  // F5 reads the tree's selected folder again when the tree has the focus, else the list.
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(f5, &QShortcut::activated, this, [this] {
    if (m_arvore->hasFocus())
      m_arvore->Atualiza();
    else
      m_lista->Atualiza();
  });
  // The list shows the tree's starting folder now, before any PastaMudou arrives.
  m_lista->MostraPasta(m_arvore->PastaAtual());
}

TZUQDialogoArquivo::~TZUQDialogoArquivo() = default;

void TZUQDialogoArquivo::SetRaiz(const QString& pasta) { m_arvore->SetRaiz(pasta); }

QString TZUQDialogoArquivo::Raiz() const { return m_arvore->Raiz(); }

QString TZUQDialogoArquivo::PastaArvore() const { return m_arvore->PastaAtual(); }

bool TZUQDialogoArquivo::Execute() {
  m_executando = true;
  // The guard clears the flag however exec returns.
  const auto fim = qScopeGuard([this] { m_executando = false; });
  return exec() == QDialog::Accepted;
}

void TZUQDialogoArquivo::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Shows from the window system, such as a restore, skip the setup. Shows from the program redo
  // it.
  if (evento->spontaneous()) return;
  CentraNaTela(this);
  // An out-of-range FilterIndex falls back to entry 0. For example, 5 with three entries selects
  // the first.
  selecionaTipo(m_filterIndex);
  GuardaEventos::executa([this] { FormShow(); });
}

void TZUQDialogoArquivo::SpeedButton3Click() { reject(); }

void TZUQDialogoArquivo::ShellListView1Click() { aoClicarLista(m_lista->CaminhoSelecionado()); }

// The base dialog does nothing on a tree click.
void TZUQDialogoArquivo::ShellTreeView1Click() {}

void TZUQDialogoArquivo::ShellListView1DblClick() {
  const QString caminho = m_lista->CaminhoSelecionado();
  // With no entry under the selection, the user is asked to choose a file.
  if (caminho.isEmpty()) {
    pedeArquivo();
    return;
  }
  // Folders move the tree, which feeds the list. Files go to the subclass.
  if (QFileInfo(caminho).isDir())
    m_arvore->VaiPara(caminho);
  else
    tomaArquivo(caminho);
}

void TZUQDialogoArquivo::pedeArquivo() {
  m_lista->setFocus(Qt::OtherFocusReason);
  MostraMensagem(QStringLiteral("Selecione um arquivo."), QStringLiteral("Erro"), 16);
}

QString TZUQDialogoArquivo::caminhoDigitado() const {
  const QString texto = m_edit->text();
  // A relative name goes under the tree's folder. For example, "/home/dados" and "a.dec" give
  // "/home/dados/a.dec".
  return QDir::isAbsolutePath(texto) ? texto : JuntaPasta(PastaArvore(), texto);
}

void TZUQDialogoArquivo::selecionaTipo(int indice) {
  m_tipos->setCurrentIndex(indice >= 0 && indice < m_tipos->count() ? indice : 0);
}

void TZUQDialogoArquivo::refazTipos() {
  const int anterior = m_tipos->currentIndex();
  // Signals are blocked so that clear and addItems do not reach aoMudarTipo on each step. It is
  // called once at the end instead.
  const QSignalBlocker bloqueio(m_tipos);
  m_tipos->clear();
  m_tipos->addItem(QStringLiteral("Todos os arquivos (*.*)"));
  m_tipos->addItems(DescricoesDoFiltro(m_filter));
  // A previous index now out of range, or -1 from an empty list, falls back to 0.
  m_tipos->setCurrentIndex(anterior >= 0 && anterior < m_tipos->count() ? anterior : 0);
  aoMudarTipo();
}

void TZUQDialogoArquivo::aoMudarTipo() {
  const int i = m_tipos->currentIndex();
  m_lista->SetExtensao(i <= 0 ? QString() : ExtensaoDoTipo(m_tipos->currentText()));
}

QString TZUQDialogoArquivo::ExtensaoDoTipo(const QString& entrada) {
  // "Texto (*.txt)" has 13 characters, so fim is 12 and inicio is 8, and mid(8,4) gives ".txt".
  // "ab" gives "a". One character or none gives an empty string.
  const qsizetype fim = entrada.size() - 1;
  if (fim <= 0) return QString();
  const qsizetype inicio = std::max<qsizetype>(0, fim - 4);
  return entrada.mid(inicio, fim - inicio);
}

QString TZUQDialogoArquivo::JuntaPasta(const QString& pasta, const QString& nome) {
  if (pasta.isEmpty()) return nome;
  // The slash is added only when missing: "/a/" plus "b" gives "/a/b", as does "/a" plus "b".
  return pasta.endsWith('/') ? pasta + nome : pasta + '/' + nome;
}

QStringList TZUQDialogoArquivo::DescricoesDoFiltro(const QString& filtro) {
  QStringList r;
  for (const QString& parte : filtro.split('|')) {
    const QString d = parte.trimmed();
    // Blank pieces and masks starting with '*' are dropped. "Texto (*.txt)|*.txt|Declaração
    // (*.dec)|*.dec" gives the two descriptions.
    if (!d.isEmpty() && !d.startsWith('*')) r << d;
  }
  return r;
}

QString TZUQDialogoArquivo::PastaCopSeg() { return DiretorioPrograma() + QStringLiteral("/CopSeg"); }
