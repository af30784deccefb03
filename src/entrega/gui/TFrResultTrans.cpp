/*
 * Hands a list of declaration files, one after another, to the external transmission program and
 * shows one line per file with a status icon. The message for each file appears below its line
 * when the line is picked. Transmite loads m_arquivos into the list and calls EnviaDeclaracoes,
 * which loads the program and sends each file. Each line is rewritten with a two-character status
 * prefix that DesenhoLinha turns into an icon. When the program is missing, outdated or nothing
 * was chosen, the result panel is swapped for a notice panel. The certificate flag and the
 * progress bar are file-level globals shared by every instance: SetCertificado and
 * DefineGaugeTransmissao set them, and each send and progress callback reads them.
 */
#include "entrega/gui/TFrResultTrans.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <exception>

#include "controles/PaletaTolv.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/gui/ArteVerificacao.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "entrega/gui/PaginaEntrega.h"
#include "plataforma/transmissao/ProgramaTransmissao.h"

namespace {

// Notices for a transmission program that is missing or outdated; both are shown with the download
// link.
const QString kNaoInstalado = QStringLiteral(
    "O Kalvorin não está instalado no seu computador. Faça a cópia do programa da página da Brenvald e instale-o.");
const QString kDesatualizado = QStringLiteral(
    "A versão do Kalvorin instalada no seu computador está desatualizada. Faça a cópia da versão correta da página da "
    "Brenvald e instale-o.");
const QString kNenhuma = QStringLiteral("Nenhuma declaração foi selecionada.");
// Two-character status prefixes written at the start of a line's text; DesenhoLinha and the
// failure handler match on them.
const QString kEnviando = QStringLiteral("30");
const QString kAceita = QStringLiteral("20");
const QString kComAviso = QStringLiteral("40");
const QString kRecusada = QStringLiteral("10");
// Accepted lines keep at most this many characters of the path; refused lines keep the whole path.
constexpr int kCaminhoNaLinha = 252;
constexpr int kAlturaLinha = 19;
constexpr QRgb kPainel = 0xF2F2F2;
// Marks a line that carries its status prefix.
constexpr int kPapelComSituacao = Qt::UserRole + 1;

int g_certificado = 0;
QProgressBar* g_gauge = nullptr;

// Icon, then the text from its third character 30 pixels further; a line without status as it is.
class DesenhoLinha : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const bool comSituacao = indice.data(kPapelComSituacao).toBool();
    o.text.clear();
    o.icon = QIcon();
    QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const bool selecionada = o.state & QStyle::State_Selected;
    p->save();
    p->setPen(o.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
    QRect area = o.rect.adjusted(2, 0, -2, 0);
    if (comSituacao) {
      // The icon is centred vertically, and the text area moves 30 px right past it.
      const QPixmap icone = Icone(texto.left(2));
      p->drawPixmap(area.left(), area.top() + (area.height() - icone.height()) / 2, icone);
      area.setLeft(area.left() + 30);
    }
    p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                o.fontMetrics.elidedText(comSituacao ? texto.mid(2) : texto, Qt::ElideMiddle, area.width()));
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    // Long paths are cut in the middle to the list's width, never scrolled sideways.
    return QSize(1, kAlturaLinha);
  }

  static QPixmap Icone(const QString& prefixo) {
    using ArteVerificacao::Icone;
    if (prefixo == kEnviando) return ArteVerificacao::icone(Icone::Relogio);   // ImgRelogio
    if (prefixo == kAceita) return ArteVerificacao::icone(Icone::Ok);          // ImgOk
    if (prefixo == kComAviso) return ArteVerificacao::icone(Icone::Aviso);     // ImgAviso
    // Any other prefix, including kRecusada, draws the error icon.
    return ArteVerificacao::icone(Icone::Erro);                               // ImgErro
  }
};

QString UmaLinha(QString mensagem) {
  // CRLF is replaced first, so no stray carriage return is left. For example "a\r\nb" becomes "a
  // b".
  mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  mensagem.replace(u'\n', QStringLiteral("  "));
  return mensagem;
}

}  // namespace

TFrResultTrans::TFrResultTrans(QWidget* pai) : QFrame(pai) {
  setObjectName(QStringLiteral("FrResultTrans"));
  PaletaTolv::pinta(this, kPainel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  m_pnTrans = new QWidget(this);
  m_pnTrans->setObjectName(QStringLiteral("PnTrans"));
  auto* lt = new QVBoxLayout(m_pnTrans);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->setSpacing(4);
  auto* titulo = new QLabel(QStringLiteral(" Resultado da transmissão"), m_pnTrans);
  titulo->setObjectName(QStringLiteral("LbTituloResultado"));
  titulo->setFont(PaletaTolv::arial(9, true));
  titulo->setAutoFillBackground(true);
  PaletaTolv::pinta(titulo, PaletaTolv::kMoldura, PaletaTolv::kAnoRetencao);
  lt->addWidget(titulo);
  m_lbxResultado = new QListWidget(m_pnTrans);
  m_lbxResultado->setObjectName(QStringLiteral("LbxResultado"));
  // The delegate belongs to the list, and the list's settings keep every line at the delegate's
  // fixed height with no horizontal scrolling.
  m_lbxResultado->setItemDelegate(new DesenhoLinha(m_lbxResultado));
  m_lbxResultado->setUniformItemSizes(true);
  m_lbxResultado->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lt->addWidget(m_lbxResultado, 3);
  m_meErro = new QPlainTextEdit(m_pnTrans);
  m_meErro->setObjectName(QStringLiteral("MeErro"));
  m_meErro->setReadOnly(true);
  m_meErro->setMaximumHeight(70);
  lt->addWidget(m_meErro, 1);
  layout->addWidget(m_pnTrans, 1);
  // Moving to a line shows that line's message in the box below.
  connect(m_lbxResultado, &QListWidget::currentRowChanged, this, [this](int linha) { LbxResultadoClick(linha); });

  m_pnDownLoad = new QWidget(this);
  m_pnDownLoad->setObjectName(QStringLiteral("PnDownLoad"));
  auto* ld = new QVBoxLayout(m_pnDownLoad);
  ld->setContentsMargins(8, 8, 8, 8);
  m_lbAviso = new QLabel(m_pnDownLoad);
  m_lbAviso->setObjectName(QStringLiteral("LbAviso"));
  m_lbAviso->setWordWrap(true);
  m_lbAviso->setTextFormat(Qt::PlainText);
  m_lbAviso->setFont(PaletaTolv::arial(10, true));
  PaletaTolv::pinta(m_lbAviso, kPainel, PaletaTolv::kAnoRetencao);
  ld->addWidget(m_lbAviso);
  m_lbSite = PaginaEntrega::LinkSite(m_pnDownLoad, kPainel);
  ld->addWidget(m_lbSite);
  ld->addStretch(1);
  layout->addWidget(m_pnDownLoad, 1);
  // The notice panel starts hidden; mostraAviso and EnviaDeclaracoes switch between the two
  // panels.
  m_pnDownLoad->hide();
}

TFrResultTrans::~TFrResultTrans() = default;

// Any nonzero value is stored as 1; the flag is shared by all instances.
void TFrResultTrans::SetCertificado(int certificado) { g_certificado = certificado ? 1 : 0; }
int TFrResultTrans::Certificado() { return g_certificado; }

QString TFrResultTrans::Prefixo(int resultado) {
  switch (resultado) {
    // 0 counts as accepted; 2, 1004, 4896 and 6200 count as accepted with a warning; every other
    // value, negatives included, counts as refused.
    case 0: return kAceita;
    case 2:
    case 1004:
    case 4896:
    case 6200: return kComAviso;
    default: return kRecusada;
  }
}

QStringList TFrResultTrans::Linhas() const {
  QStringList linhas;
  for (int i = 0; i < m_lbxResultado->count(); ++i) linhas << m_lbxResultado->item(i)->text();
  return linhas;
}

// Empty while the notice panel is hidden.
QString TFrResultTrans::Aviso() const { return m_pnDownLoad->isHidden() ? QString() : m_lbAviso->text(); }

bool TFrResultTrans::MostraAviso() const { return !m_pnDownLoad->isHidden(); }

// The list lines are kept; only the messages go.
void TFrResultTrans::Limpa() {
  m_meErro->clear();
  m_mensagens.clear();
}

void TFrResultTrans::mostraAviso(const QString& texto, bool comSite) {
  m_lbAviso->setText(texto);
  // Shown and enabled together, so the link cannot be clicked while hidden.
  m_lbSite->setVisible(comSite);
  m_lbSite->setEnabled(comSite);
  m_pnTrans->hide();
  m_pnDownLoad->show();
}

void TFrResultTrans::defineLinha(int linha, const QString& texto) {
  // Expects the row to exist; Transmite adds one row per file before anything calls this.
  QListWidgetItem* item = m_lbxResultado->item(linha);
  item->setText(texto);
  item->setData(kPapelComSituacao, true);
}

void TFrResultTrans::Transmite() {
  CursorEspera espera;
  m_meErro->clear();
  m_mensagens.clear();
  m_imprimeRecibos = false;
  if (m_arquivos.isEmpty()) {
    m_lbxResultado->clear();
    // With nothing to send, the notice is shown without the site link.
    mostraAviso(kNenhuma, false);
    return;
  }
  m_lbSite->setVisible(true);
  m_lbSite->setEnabled(true);
  if (m_arquivos.size() == 1 && m_arquivos.first().isEmpty() && !m_arquivoGravado.isEmpty())
    m_arquivos.first() = m_arquivoGravado.left(qMax<qsizetype>(0, m_arquivoGravado.size() - 4)) + QStringLiteral(".DEC");
  m_lbxResultado->clear();
  // The lines start without the status role, so they are drawn plainly until their file is
  // reached.
  m_lbxResultado->addItems(m_arquivos);
  m_lbxResultado->setEnabled(false);
  try {
    EnviaDeclaracoes();
  } catch (const std::exception& e) {
    // The file being handed over when it failed shows the reason; the others keep their lines.
    for (int i = 0; i < m_lbxResultado->count(); ++i) {
      const QListWidgetItem* item = m_lbxResultado->item(i);
      // Lines with a final status are kept. The line still marked as sending, and any line not yet
      // reached, is marked refused.
      if (item->data(kPapelComSituacao).toBool() && !item->text().startsWith(kEnviando)) continue;
      defineLinha(i, kRecusada + m_arquivos.value(i));
      while (m_mensagens.size() <= i) m_mensagens << QString();
      m_mensagens[i] = UmaLinha(QStringLiteral("Falha ao entregar a declaração ao programa de transmissão: ") +
                                QString::fromUtf8(e.what()));
    }
    if (m_lbxResultado->count() > 0) m_lbxResultado->setCurrentRow(0);
    // Shows the message of the current line, the first one whenever the list is not empty.
    LbxResultadoClick(m_lbxResultado->currentRow());
  }
  m_lbxResultado->setEnabled(true);
}

void TFrResultTrans::EnviaDeclaracoes() {
  ProgramaTransmissao programa;
  switch (programa.Carrega()) {
    case ProgramaTransmissao::Situacao::NaoInstalado:
      // A program refused says why after the usual words.
      mostraAviso(programa.Recusa().isEmpty() ? kNaoInstalado : kNaoInstalado + u'\n' + programa.Recusa(), true);
      return;
    case ProgramaTransmissao::Situacao::Desatualizado: mostraAviso(kDesatualizado, true); return;
    case ProgramaTransmissao::Situacao::Pronto: break;
  }
  m_pnTrans->show();
  m_pnDownLoad->hide();
  // Lets the result panel paint before the sends, which block.
  QCoreApplication::processEvents();
  programa.DefineProgresso(&AtualizaGaugeTransmissao);
  // The native handle of this frame's window, passed to the program with every send.
  const uintptr_t janela = uintptr_t(effectiveWinId());
  for (int i = 0; i < m_arquivos.size(); ++i) {
    QCoreApplication::processEvents();
    const QString caminho = m_arquivos[i];
    // Marked as sending and repainted at once, because the send that follows blocks the event
    // loop.
    defineLinha(i, kEnviando + caminho);
    m_lbxResultado->repaint();
    QString mensagem;
    const int resultado = EntregaArquivo(programa, janela, caminho, mensagem);
    const QString prefixo = Prefixo(resultado);
    // Only codes 0 and 2 make receipts printable; the other warning codes do not.
    if (resultado == 0 || resultado == 2) m_imprimeRecibos = true;
    defineLinha(i, prefixo + (prefixo == kRecusada ? caminho : caminho.left(kCaminhoNaLinha)));
    // One message per file, in list order, so line i and message i match.
    m_mensagens << UmaLinha(mensagem);
    m_meErro->setPlainText(m_mensagens.last());
    m_lbxResultado->repaint();
  }
  m_lbxResultado->setEnabled(true);
  if (m_lbxResultado->count() > 0) m_lbxResultado->setCurrentRow(0);
  // Called directly as well as through the row change, so the first message shows in either case.
  LbxResultadoClick(0);
}

int TFrResultTrans::EntregaArquivo(ProgramaTransmissao& programa, uintptr_t janela, const QString& caminho,
                                   QString& mensagem) {
  // Every send uses the shared certificate flag set through SetCertificado.
  return programa.Envia(janela, caminho, g_certificado, mensagem);
}

void TFrResultTrans::LbxResultadoClick(int linha) {
  // Out-of-range rows, including -1 after the list is cleared, leave the previous text in place.
  if (linha >= 0 && linha < m_mensagens.size()) m_meErro->setPlainText(m_mensagens[linha]);
}

void AtualizaGaugeTransmissao(int32_t posicao) {
  if (!g_gauge) return;
  // Repainted and events pumped, so the bar moves while a blocking send is running.
  g_gauge->setValue(posicao);
  g_gauge->repaint();
  QCoreApplication::processEvents();
}

// Null turns the progress updates off.
void DefineGaugeTransmissao(QProgressBar* gauge) { g_gauge = gauge; }
