/*
 * A wizard that changes which establishment of a company's CNPJ is recorded as head office for a
 * declaration in the index. Its four pages run in order: notes, the list of changeable
 * declarations, the new order and check digits, and the result. Entering any page after the first
 * calls ProcessaPasso, which loads the list, loads the chosen declaration, or saves. The number
 * boxes are checked when they lose focus, which arrives through the event filter. Once
 * ValidaNovoCnpj puts the new number on the shared declaration, any later failure restores the
 * original.
 */
#include "entrega/gui/TFoAssistAlteracao.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TEstadoNovo.h"
#include "entrega/gui/PaginaEntrega.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/colecoes/DeclaracoesIndice.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"

namespace {

const QString kTitulo = QStringLiteral("Alteração de indicação de matriz do CNPJ");
// The page of the order and check-digit boxes.
constexpr int kPaginaCnpj = 3;
// The colours of the result shape and of the list's rows (alternating, the selected row apart).
constexpr QRgb kForma = 0x094181;
// Rows alternate by index: even rows take kLinhaPar and odd rows kLinhaImpar.
constexpr QRgb kLinhaPar = 0xD1DCE2;
constexpr QRgb kLinhaImpar = 0xDCE5EC;
constexpr QRgb kTextoLinha = 0x525152;
const QString kSucesso = QStringLiteral("Base de dados alterada com sucesso.");
const QString kFalha = QStringLiteral("Erro: Base de dados não foi alterada.");
// Digits 1-2, 3-5, 6-8, 9-12 and 13-14 of the CNPJ.
constexpr int kInicio[5] = {0, 2, 5, 8, 12};
// Together with kInicio this slices the 14 digits: box 4 holds mid(8, 4), the order, and box 5
// holds mid(12, 2), the check digits.
constexpr int kTamanho[5] = {2, 3, 3, 4, 2};

// Column indexes in the list grid.
enum Coluna { ColCnpj, ColNome, ColAno };

// The four states: notes, list, new number, result.
class EstadoAlteracao : public TEstadoNovo {
 public:
  // All four pages share this state class; only the page number differs.
  EstadoAlteracao(TFormAssistNovo* dono, int pagina, TFoAssistAlteracao* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  void Entra() override {
    // Page 1 has nothing to load. Because Entra runs on every entry, returning to page 2 reloads
    // the list and returning to page 3 reloads the declaration.
    if (Pagina() > 1) m_assistente->ProcessaPasso(Pagina());
  }

  bool TrataEvento(int evento) override {
    // Cancel leaves the wizard from any page.
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    // Every other event sets the next page; from page 4 the route is Conclui.
    SetProximo(Pagina() < 4 ? Pagina() + 1 : RotaAssistente::Conclui);
    return false;
  }

 private:
  TFoAssistAlteracao* m_assistente;
};

QLineEdit* Caixa(QWidget* pai, const QString& nome, int largura, bool somenteLeitura) {
  auto* caixa = new QLineEdit(pai);
  caixa->setObjectName(nome);
  caixa->setReadOnly(somenteLeitura);
  // A width of 0 leaves the box's width to the layout.
  if (largura > 0) caixa->setFixedWidth(largura);
  if (somenteLeitura) {
    // Shaded, so that the order and the check digits stand out as the boxes to type in.
    caixa->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::Base, PaletaTolv::cor(PaletaTolv::kCaixa));
    paleta.setColor(QPalette::Text, PaletaTolv::cor(PaletaTolv::kTexto));
    caixa->setPalette(paleta);
  }
  return caixa;
}

// Five boxes with the CNPJ's separators between them; the order and the check digits editable
// when `editaveis`.
QHBoxLayout* CaixasCnpj(QWidget* pai, QLineEdit* (&caixas)[5], const QString& prefixo, bool editaveis) {
  auto* linha = new QHBoxLayout;
  linha->setSpacing(2);
  const QString separadores[4] = {QStringLiteral("."), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-")};
  for (int i = 0; i < 5; ++i) {
    // Only boxes 4 and 5 (i 3 and 4) can be edited, so the base number stays fixed.
    const bool editavel = editaveis && i >= 3;
    // Width grows with the digit count, 12 plus 9 per digit: 30 for two digits, 39 for three, 48
    // for four. Names run from prefix1 to prefix5, so box 4 of page 3 is DeCpfCnpj4.
    caixas[i] = Caixa(pai, prefixo + QString::number(i + 1), 12 + 9 * kTamanho[i], !editavel);
    caixas[i]->setMaxLength(kTamanho[i]);
    caixas[i]->setAlignment(Qt::AlignCenter);
    if (editavel)
      caixas[i]->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kTamanho[i])), caixas[i]));
    linha->addWidget(caixas[i]);
    // The separators fall between the boxes, giving NN.NNN.NNN/NNNN-NN.
    if (i < 4) linha->addWidget(new QLabel(separadores[i], pai));
  }
  linha->addStretch(1);
  return linha;
}

void PreencheCaixas(QLineEdit* (&caixas)[5], const QString& cnpj) {
  // mid returns an empty or shorter piece past the end of the text, so an empty number clears
  // every box and a short one fills only part of them.
  for (int i = 0; i < 5; ++i) caixas[i]->setText(cnpj.mid(kInicio[i], kTamanho[i]));
}

}  // namespace

TFoAssistAlteracao::TFoAssistAlteracao(QWidget* dono, TColecaoTolv& indice, TTolv& tolv)
    : TFormAssistNovo(dono), m_indice(indice), m_tolv(tolv) {
  setObjectName(QStringLiteral("FoAssistAlteracao"));
  setWindowTitle(kTitulo);
  setProperty("HelpContext", kAjuda);
  resize(600, 400);
  criaPaginas();
  // One state per page, each given its page number and this wizard.
  for (int pagina = 1; pagina <= 4; ++pagina) CriaEstado<EstadoAlteracao>(pagina, this);
  DefineAjudaBotoes(kAjuda);
  // The pages and states must exist before the state machine starts.
  ExecutaEstado();
}

TFoAssistAlteracao::~TFoAssistAlteracao() = default;

void TFoAssistAlteracao::criaPaginas() {
  {
    QWidget* p = CriaPainel(1);
    QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
    l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("A legislação permite que a pessoa jurídica altere a indicação do estabelecimento "
                                         "matriz. Para mais informações, consulte o sítio da BVD na Internet: "
                                         "www.bvd.gov.br.")));
    l->addSpacing(6);
    l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Antes  de transmitir a declaração,  certifique-se  de que    essa   alteração   "
                                         "tenha   sido   realizada   no Cadastro Nacional da Pessoa Jurídica  (CNPJ) na "
                                         "BVD.")));
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(2);
    QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
    l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Selecione a declaração que deseja abrir")));
    auto* forma = new QFrame(p);
    forma->setObjectName(QStringLiteral("ShpLista"));
    forma->setFrameShape(QFrame::Box);
    auto* lf = new QVBoxLayout(forma);
    lf->setContentsMargins(1, 1, 1, 1);
    // AbreLista fills the rows. Each CNPJ cell carries the base number under Qt::UserRole, and
    // CarregaSelecionada reads it back from there.
    m_grade = new QTableWidget(0, 3, forma);
    m_grade->setObjectName(QStringLiteral("DBGrDeclaracao"));
    m_grade->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("CNPJ"), QStringLiteral("Nome empresarial"), QStringLiteral("Ano-calendário")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    m_grade->setColumnWidth(ColCnpj, 140);
    m_grade->setColumnWidth(ColAno, 100);
    m_grade->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Stretch);
    QPalette paleta = m_grade->palette();
    // The highlight uses the even-row colour with black text, so the selected row stands out by
    // the bold font set below and not by a strong colour.
    paleta.setColor(QPalette::Highlight, PaletaTolv::cor(kLinhaPar));
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    m_grade->setPalette(paleta);
    lf->addWidget(m_grade);
    l->addWidget(forma, 1);
    // Both the previous and the current row are restyled: bold black for the current row, normal
    // grey for the other. A row of -1 or one past the end, as happens while the grid is being
    // emptied, is skipped.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int atual, int, int anterior, int) {
      // The selected row is drawn bold.
      for (int linha : {anterior, atual}) {
        if (linha < 0 || linha >= m_grade->rowCount()) continue;
        for (int c = 0; c < 3; ++c) {
          QTableWidgetItem* item = m_grade->item(linha, c);
          QFont fonte = item->font();
          fonte.setBold(linha == atual);
          item->setFont(fonte);
          item->setForeground(linha == atual ? QColor(Qt::black) : PaletaTolv::cor(kTextoLinha));
        }
      }
    });
  }
  {
    QWidget* p = CriaPainel(3);
    QVBoxLayout* l = PaginaEntrega::Prepara(p, QStringLiteral("Informe o número de ordem e dígito verificador do CNPJ da matriz"));
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    grade->addWidget(new QLabel(QStringLiteral("CNPJ"), p), 0, 0);
    grade->addLayout(CaixasCnpj(p, m_cnpj, QStringLiteral("DeCpfCnpj"), true), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Ano-calendário"), p), 1, 0);
    // Year, name and original number are read-only; only boxes 4 and 5 take input.
    m_deAnoRet = Caixa(p, QStringLiteral("DeAnoRet"), 60, true);
    grade->addWidget(m_deAnoRet, 1, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Nome empresarial"), p), 2, 0);
    m_deNome = Caixa(p, QStringLiteral("DeNome"), 0, true);
    grade->addWidget(m_deNome, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("CNPJ da matriz a ser alterado"), p), 3, 0);
    m_deOriginal = Caixa(p, QStringLiteral("DeCpfCnpjOriginal"), 150, true);
    grade->addWidget(m_deOriginal, 3, 1, Qt::AlignLeft);
    grade->setColumnStretch(1, 1);
    l->addLayout(grade);
    l->addStretch(1);
    // Typing in either box turns Avançar off until the exit check accepts a number again.
    connect(m_cnpj[3], &QLineEdit::textChanged, this, [this] { DeCpfCnpj4Change(); });
    connect(m_cnpj[4], &QLineEdit::textChanged, this, [this] { DeCpfCnpj5Change(); });
  }
  {
    QWidget* p = CriaPainel(4);
    QVBoxLayout* l = PaginaEntrega::Prepara(p, QStringLiteral("Resultado da alteração"));
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    grade->addWidget(new QLabel(QStringLiteral("Nome empresarial"), p), 0, 0);
    m_edtNome = Caixa(p, QStringLiteral("edtNome"), 0, true);
    grade->addWidget(m_edtNome, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Ano-calendário"), p), 1, 0);
    m_edtAno = Caixa(p, QStringLiteral("edtAno"), 60, true);
    grade->addWidget(m_edtAno, 1, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("CNPJ"), p), 2, 0);
    grade->addLayout(CaixasCnpj(p, m_edtCnpj, QStringLiteral("edtCnpj"), false), 2, 1);
    grade->setColumnStretch(1, 1);
    l->addLayout(grade);
    l->addSpacing(14);
    m_forma = new QFrame(p);
    m_forma->setObjectName(QStringLiteral("ShpMensagem"));
    m_forma->setAutoFillBackground(true);
    auto* lf = new QVBoxLayout(m_forma);
    lf->setContentsMargins(12, 10, 12, 10);
    m_lblMensagem = new QLabel(m_forma);
    m_lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_lblMensagem->setTextFormat(Qt::PlainText);
    m_lblMensagem->setWordWrap(true);
    m_lblMensagem->setAlignment(Qt::AlignCenter);
    m_lblMensagem->setFont(PaletaTolv::arial(10, true));
    lf->addWidget(m_lblMensagem);
    PaletaTolv::pinta(m_forma, kForma, 0xFFFFFF);
    PaletaTolv::pinta(m_lblMensagem, kForma, 0xFFFFFF);
    l->addWidget(m_forma);
    l->addStretch(1);
  }
}

QString TFoAssistAlteracao::Mensagem() const { return m_lblMensagem->text(); }

void TFoAssistAlteracao::MostraPagina(int pagina) {
  MostraPainel(pagina);
  SetPaginaAtual(pagina);
  HabilitaCancelar(pagina < 4);
  HabilitaVoltar(pagina > 1);
  // Avançar is on for pages 1, 2 and 4. On page 3 it stays off until DeCpfCnpj5Exit accepts a new
  // number.
  HabilitaAvancar(pagina < 3 || pagina == 4);
  // Concluir exists only on page 4, where Cancelar and Voltar are already off because the change
  // has been attempted.
  HabilitaConcluir(pagina == 4);
  // Back on the list, the declaration is chosen again.
  if (pagina == 2) {
    // With an empty list there is nothing to choose, so only Cancelar stays usable and takes the
    // focus.
    if (m_quantidade == 0) {
      HabilitaVoltar(false);
      HabilitaAvancar(false);
      SpeedBtn(Botao::Cancelar)->setFocus();
    } else {
      m_grade->setFocus();
    }
  }
}

bool TFoAssistAlteracao::PodeAvancar(int) { return true; }

// Every step returns true: the outcome of loading or saving shows on the pages and is not
// returned.
bool TFoAssistAlteracao::ProcessaPasso(int passo) {
  switch (passo) {
    case 2:
      AbreLista();
      return true;
    case 3:
      CarregaSelecionada();
      return true;
    case 4:
      GravaAlteracao();
      return true;
    default:
      return true;
  }
}

void TFoAssistAlteracao::AbreLista() {
  // The shared declaration is emptied first, so one loaded on an earlier visit is not kept.
  m_tolv.Limpar();
  m_tolv.SetTolvDK(QString());
  m_grade->setRowCount(0);
  m_quantidade = 0;
  bd::Conexao* conexao = TColecao::GetBancoIndice();
  // With no index connection, or after a recorded index failure, the list stays empty and page 2
  // offers only Cancelar.
  if (conexao && !FalhasBanco::Indice()) {
    try {
      for (const LinhaDeclaracao& declaracao : DeclaracoesIndice::EmpresasAlteraveis(*conexao)) {
        const QString& base = declaracao.numeroBase;
        const QString& ano = declaracao.ano;
        const int linha = m_grade->rowCount();
        m_grade->insertRow(linha);
        auto* cnpj = new QTableWidgetItem(declaracao.CpfCnpj());
        cnpj->setData(Qt::UserRole, base);
        auto* nome = new QTableWidgetItem(declaracao.nome);
        auto* anoItem = new QTableWidgetItem(ano);
        anoItem->setTextAlignment(Qt::AlignCenter);
        // For example, rows 0 and 2 take the even colour and row 1 the odd one.
        const QColor fundo = PaletaTolv::cor(linha % 2 ? kLinhaImpar : kLinhaPar);
        for (QTableWidgetItem* item : {cnpj, nome, anoItem}) {
          item->setBackground(fundo);
          item->setForeground(PaletaTolv::cor(kTextoLinha));
        }
        m_grade->setItem(linha, ColCnpj, cnpj);
        m_grade->setItem(linha, ColNome, nome);
        m_grade->setItem(linha, ColAno, anoItem);
      }
    } catch (const bd::ErroBanco& e) {
      // A query error shows its message and keeps whatever rows were read before it.
      ExibeMensagem(FalhaAberturaConsulta(e.mensagem()), TipoMensagem::Erro);
    }
  }
  // The count is taken from the grid, so it includes rows read before any error.
  m_quantidade = m_grade->rowCount();
  // Selecting the first row also makes it bold through the currentCellChanged handler.
  if (m_quantidade > 0) m_grade->setCurrentCell(0, ColCnpj);
  MostraPagina(2);
}

bool TFoAssistAlteracao::CarregaSelecionada() {
  // Avançar stays off: on page 3 it is only turned on when the exit check accepts a new number.
  HabilitaCancelar(true);
  HabilitaVoltar(true);
  HabilitaAvancar(false);
  HabilitaConcluir(false);
  const int linha = m_grade->currentRow();
  // With no row selected, nothing is loaded and the boxes keep their previous contents.
  if (linha < 0) return false;
  m_tolv.SetTolvDK(QString());
  bool carregada = false;
  try {
    // The declaration is found by its base number and year. An error from any of these three calls
    // is shown and counts as not loaded.
    m_tolv.GetContribuinte().SetNiPelaBase(m_grade->item(linha, ColCnpj)->data(Qt::UserRole).toString());
    m_tolv.SetAnoCalendario(m_grade->item(linha, ColAno)->text());
    carregada = m_indice.CarregaTolv(m_tolv);
  } catch (const TErro& e) {
    MostraErro(e);
  }
  // While this flag is set, the boxes' text and focus handlers ignore the code's own writes.
  m_preenchendo = true;
  if (carregada) {
    // The original 14 digits are what the exit checks compare against: box 4 with mid(8, 4) and
    // box 5 with mid(12, 2).
    m_cnpjOriginal = m_tolv.GetContribuinte().GetNiDigitos();
    m_cnpjNovo = m_cnpjOriginal;
    m_deAnoRet->setText(m_tolv.GetAnoCalendario());
    m_deNome->setText(m_tolv.GetContribuinte().GetNome().GetValor());
    PreencheCaixas(m_cnpj, m_cnpjOriginal);
    m_deOriginal->setText(DevolveFormatadoNi(m_cnpjOriginal));
  } else {
    m_cnpjOriginal.clear();
    m_cnpjNovo.clear();
    // On failure the page is cleared and m_cnpjOriginal is empty, which makes the exit checks and
    // restauraOriginal do nothing.
    for (QLineEdit* c : {m_deAnoRet, m_deNome, m_deOriginal}) c->clear();
    for (QLineEdit* c : m_cnpj) c->clear();
  }
  m_ordemAlterada = m_dvAlterado = false;
  m_preenchendo = false;
  // The focus goes to the order box, the first box to type in.
  if (carregada) m_cnpj[3]->setFocus();
  return carregada;
}

QString TFoAssistAlteracao::cnpjDasCaixas() const {
  QString cnpj;
  // A box that is not full gives fewer than 14 characters, which ValidaNovoCnpj rejects by size.
  for (QLineEdit* c : m_cnpj) cnpj += c->text();
  return cnpj;
}

void TFoAssistAlteracao::DeCpfCnpj4Change() {
  if (m_preenchendo) return;
  HabilitaAvancar(false);
  // Four digits in the order box move the focus to the check-digit box. The hasFocus test keeps
  // text set by the code from moving the focus.
  if (m_cnpj[3]->text().size() == 4 && m_cnpj[3]->hasFocus()) m_cnpj[4]->setFocus();
}

void TFoAssistAlteracao::DeCpfCnpj5Change() {
  if (m_preenchendo) return;
  HabilitaAvancar(false);
  // Two check digits send the focus back to the order box, and that focus loss from box 5 runs
  // DeCpfCnpj5Exit, the check.
  if (m_cnpj[4]->text().size() == 2 && m_cnpj[4]->hasFocus()) m_cnpj[3]->setFocus();
}

void TFoAssistAlteracao::DeCpfCnpj4Exit() {
  if (m_preenchendo || m_cnpjOriginal.isEmpty()) return;
  // This records whether the order differs from digits 9 to 12 of the original.
  m_ordemAlterada = m_cnpj[3]->text() != m_cnpjOriginal.mid(8, 4);
  m_cnpjNovo = cnpjDasCaixas();
}

void TFoAssistAlteracao::DeCpfCnpj5Exit() {
  // Moving the focus from here (and the message box) leaves the box again: one check is enough.
  if (m_preenchendo || m_validando || m_cnpjOriginal.isEmpty()) return;
  m_validando = true;
  // The guard clears m_validando on every way out, the early returns included.
  struct Fim {
    bool& validando;
    ~Fim() { validando = false; }
  } fim{m_validando};
  m_cnpjNovo = cnpjDasCaixas();
  m_dvAlterado = m_cnpj[4]->text() != m_cnpjOriginal.mid(12, 2);
  // Another order is what makes another establishment; its check digits may well be the old ones.
  m_ordemAlterada = m_cnpj[3]->text() != m_cnpjOriginal.mid(8, 4);
  // The same order names the same establishment, so nothing is checked and Avançar stays off.
  if (!m_ordemAlterada) return;
  if (ValidaNovoCnpj(m_cnpjNovo)) {
    HabilitaAvancar(true);
    // The focus is taken from whichever widget has it now, so no box keeps it into the next page.
    if (QWidget* foco = focusWidget()) foco->clearFocus();
  } else {
    // A rejected number sends the user back to the order box.
    m_cnpj[3]->setFocus();
  }
}

bool TFoAssistAlteracao::ValidaNovoCnpj(const QString& cnpj) {
  // An unchanged order, the original number or fewer than 14 digits are refused here without a
  // message.
  if (!m_ordemAlterada || cnpj == m_cnpjOriginal || cnpj.size() != 14) return false;
  // The check digits are recomputed from the first 12 digits, and the full number must also pass
  // ValidaCnpj. The message shows the number formatted.
  if (TCnpj::CalculaDVCnpj(cnpj.left(12)) != cnpj.mid(12, 2) || TCnpj::ValidaCnpj(cnpj, false, false) != 0) {
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kCnpjInvalidoNumero, DevolveFormatadoNi(cnpj)), 1);
    return false;
  }
  try {
    // From here on the shared declaration carries the new number, so each failure below puts the
    // original back.
    m_tolv.GetContribuinte().SetNi(cnpj);
  } catch (const TErro& e) {
    MostraErro(e);
    restauraOriginal();
    return false;
  }
  // When GetInAdmFC is nonzero, the new number must not already be in use in a fund.
  if (m_tolv.GetInAdmFC() != 0 && CnpjUsadoEmFundo(m_indice, m_tolv)) {
    MostraTextoErro(TErro::TextoMensagem(Mensagens::kCnpjEmFundo), 1);
    restauraOriginal();
    return false;
  }
  return true;
}

void TFoAssistAlteracao::restauraOriginal() {
  if (m_cnpjOriginal.isEmpty()) return;
  try {
    m_tolv.GetContribuinte().SetNi(m_cnpjOriginal);
  } catch (const TErro&) {
    // If SetNi refuses the original, SetNiComErro still puts it back.
    m_tolv.GetContribuinte().SetNiComErro(m_cnpjOriginal);
  }
}

bool TFoAssistAlteracao::GravaAlteracao() {
  // It is cleared first, so every early return reports the change as not made.
  m_alterada = false;
  QString novo;
  // Like cnpjDasCaixas, this is the new number from the boxes as they stand.
  for (QLineEdit* c : m_cnpj) novo += c->text();
  m_edtNome->setText(m_tolv.GetContribuinte().GetNome().GetValor());
  m_edtAno->setText(m_tolv.GetAnoCalendario());
  PreencheCaixas(m_edtCnpj, novo);
  HabilitaCancelar(false);
  HabilitaVoltar(false);
  HabilitaAvancar(false);
  // Success is shown first, and each failure below replaces the message.
  m_lblMensagem->setText(kSucesso);

  // Only a declaration of the same calendar year stands in the way: the file names carry the year.
  bool cadastrada = false;
  {
    TErros erros;
    // A separate declaration with its own error list, used only to ask the index whether the new
    // number and year already exist. Its items are freed on both paths.
    TTolv busca;
    busca.SetErros(&erros);
    try {
      busca.GetContribuinte().SetNi(novo);
      busca.SetAnoCalendario(m_tolv.GetAnoCalendario());
      cadastrada = m_indice.Localiza(busca);
    } catch (const TErro& e) {
      MostraErro(e);
      m_lblMensagem->setText(kFalha);
      busca.LiberaItens();
      restauraOriginal();
      return false;
    }
    busca.LiberaItens();
  }
  if (cadastrada) {
    // For example, "CNPJ 12.345.678/0001-95 já cadastrado na base.", and the declaration keeps its
    // original number.
    m_lblMensagem->setText(QStringLiteral("CNPJ ") + DevolveFormatadoNi(novo) + QStringLiteral(" já cadastrado na base."));
    restauraOriginal();
    return false;
  }
  try {
    // An error from Salva is shown and leaves m_alterada false.
    m_indice.Salva(m_tolv);
    // Kept once the declaration is under its new number's file: also when its last commit is left
    // to the next open (the collection told that already).
    m_alterada = m_tolv.GetArquivo().compare(m_tolv.GetNomeBancoDeclaracao(), Qt::CaseInsensitive) == 0;
  } catch (const TErro& e) {
    MostraErro(e);
  }
  // On any failure the declaration goes back to its original number.
  if (!m_alterada) {
    m_lblMensagem->setText(kFalha);
    restauraOriginal();
  }
  return m_alterada;
}

QString TFoAssistAlteracao::DevolveFormatadoNi(const QString& texto) {
  // Only a 14-character text is formatted, and anything else comes back unchanged:
  // "12345678000195" becomes "12.345.678/0001-95".
  if (texto.size() != 14) return texto;
  return texto.left(2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) + u'-' + texto.mid(12, 2);
}

// The base filters the whole application, so the boxes' focus changes arrive here already.
// Only the number's page checks them: a box may keep the focus after Enter moved on, and its
// later exit must not touch the declaration nor Avançar on the pages that follow.
bool TFoAssistAlteracao::eventFilter(QObject* objeto, QEvent* evento) {
  // The event is always passed on to the base filter; only a focus loss from boxes 4 or 5 on page
  // 3 is handled here as well.
  if (evento->type() == QEvent::FocusOut && PaginaAtual() == kPaginaCnpj) {
    if (objeto == m_cnpj[3]) DeCpfCnpj4Exit();
    if (objeto == m_cnpj[4]) DeCpfCnpj5Exit();
  }
  return TFormAssistNovo::eventFilter(objeto, evento);
}

void TFoAssistAlteracao::showEvent(QShowEvent* evento) {
  // The base class runs first, so the form has its size before FormShow centres it.
  TFormAssistNovo::showEvent(evento);
  FormShow();
}

void TFoAssistAlteracao::FormShow() {
  // The form is positioned only on its first show, so the user can move it after that.
  if (m_posicionado) return;
  m_posicionado = true;
  // Centred on the owner's client area, like the other wizards.
  if (QWidget* dono = parentWidget()) {
    // The owner's centre is taken in global coordinates because the wizard is a window of its own.
    const QPoint centro = dono->mapToGlobal(dono->rect().center());
    move(centro - QPoint(width() / 2, height() / 2));
  }
}

void ExecutaAlteracaoMatriz(QWidget* dono, TColecaoTolv& indice, TTolv& tolv) {
  // The wizard is modal and lives on the stack until exec returns. It only borrows indice and
  // tolv, which the caller keeps.
  TFoAssistAlteracao assistente(dono, indice, tolv);
  assistente.exec();
}
