/*
 * Runs the summary page, which has two tabs. The "Geral" tab holds amount edits bound to the
 * declaration's general summary totals and volume count, a read-only writing date, and a grid of
 * codes. The "Discriminado" tab holds a grid of paying sources. Inicializa binds the edits and
 * opens a LeituraResumo on the declaration database, and Finaliza undoes all of that. FrameEnter
 * runs once per showing through Entra, or on demand through Recarrega: it refreshes the reading,
 * lays out the groups and fills both models. The groups are placed by hand, scaled to the screen's
 * logical DPI, and placed again on every resize of the general tab. Dragging an amount cell of the
 * detail grid copies that amount.
 */
#include "interface/TFrResumo.h"

#include <QAbstractTableModel>
#include <QDrag>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>

#include "controles/ConstrutorPagina.h"
#include "controles/PaletaTolv.h"
#include "controles/TEditData.h"
#include "controles/TTolvEdit.h"
#include "controles/AparenciaDialogo.h"
#include "interface/TFrDeclaracao.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/LeituraResumo.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"

namespace {

// One column of the detail grid. `campo` is the name Coluna searches for, `largura` is the width
// in digit widths, and `titulo` marks its line breaks with '~'. Columns with `judicial` set are
// hidden whenever the summary has no judicial values.
struct ColunaDetalhe {
  const char* campo;
  int largura;  // characters
  const char* titulo;
  bool judicial;
};

// The indices are what the drag range uses: 3 (TOT_REND) through 11 (TOT_DEP_SUBJUD) are the
// draggable amounts, and 12 is the name.
constexpr ColunaDetalhe kColunas[] = {
    {"TIPO_FONTE", 15, "Tipo Fonte", false},
    {"CPF_CNPJ", 18, "Fonte Pagadora", false},
    {"TOT_BENEF", 12, "Total de~Beneficiários", false},
    {"TOT_REND", 16, "Total de~Rendimentos", false},
    {"TOT_DED", 14, "Total de~Deduções", false},
    {"TOT_IRRF", 14, "Total de~Imposto Retido", false},
    {"TOT_ANO_ATU", 15, "Total de Imposto~Compensado por~Decisão Judicial~(Ano Calendário)", true},
    {"TOT_ANO_ANT", 15, "Total de Imposto~Compensado por~Decisão Judicial~(Anos Anteriores)", true},
    {"TOT_REND_SUBJUD", 16, "Total de~Rendimentos com~Exigibilidade~Suspensa", true},
    {"TOT_DED_SUBJUD", 15, "Total de~Deduções com~Exigibilidade~Suspensa", true},
    {"TOT_IRRF_SUBJUD", 15, "Total de~IRRF com~Exigibilidade~Suspensa", true},
    {"TOT_DEP_SUBJUD", 15, "Total de~Depósito Judicial", true},
    {"NM_NM_EMPR", 65, "Nome Empresarial", false},
};
constexpr int kColunasDetalhe = int(std::size(kColunas));
constexpr int kPrimeiraMonetaria = 3;
constexpr int kUltimaMonetaria = 11;

// Writes the absolute value's digits and puts a '.' before each digit that has a multiple of three
// digits after it. The sign is added back at the end.
QString Milhares(int64_t n) {
  const QString s = QString::number(std::llabs(n));
  QString r;
  for (qsizetype i = 0; i < s.size(); ++i) {
    // For "1234567" (size 7), dots go before i=1 and i=4, giving "1.234.567". -1234 becomes
    // "-1.234".
    if (i > 0 && (s.size() - i) % 3 == 0) r += u'.';
    r += s[i];
  }
  return n < 0 ? u'-' + r : r;
}

// The rows of a query, read once; every column kept as the grid shows it.
class ModeloLinhas : public QAbstractTableModel {
 public:
  // A flat model: it has no children, so any valid parent has zero rows and columns.
  explicit ModeloLinhas(QStringList titulos) : m_titulos(std::move(titulos)) {}
  int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_titulos.size()); }
  QVariant data(const QModelIndex& indice, int papel) const override {
    if (!indice.isValid()) return {};
    const Linha& l = m_linhas[size_t(indice.row())];
    // QList::value gives an empty text for a column the row lacks, so a short row shows blanks
    // instead of failing.
    if (papel == Qt::DisplayRole) return l.textos.value(indice.column());
    if (papel == Qt::TextAlignmentRole && l.direita.value(indice.column()))
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The raw integer behind the cell: ten-thousandths for amounts, the count for beneficiaries,
    // and 0 for text columns. eventFilter reads it to build the dragged amount.
    if (papel == Qt::UserRole) return QVariant::fromValue<qlonglong>(l.valores.value(indice.column()));
    return {};
  }
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole) return m_titulos.value(secao);
    return {};
  }
  // Emits headerDataChanged so the view repaints just that header section.
  void DefineTitulo(int coluna, const QString& titulo) {
    m_titulos[coluna] = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
  }

  struct Linha {
    QStringList textos;
    QList<bool> direita;
    QList<qlonglong> valores;
  };
  // Replaces every row in one reset, which also drops the view's selection.
  void Define(std::vector<Linha> linhas) {
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
  }
  void Limpa() { Define({}); }

 private:
  QStringList m_titulos;
  std::vector<Linha> m_linhas;
};

// A query of the page that fails is shown and marks the run, without ending it.
void FalhaLeitura(const bd::ErroBanco& e) {
  // Shows the database message as an error box.
  ExibeMensagem(FalhaAberturaConsulta(e.mensagem()), TipoMensagem::Erro);
  // Marks the declaration side as failed. The caller keeps going with whatever it has read.
  FalhasBanco::DefineDeclaracao(true);
}

// Makes a read-only grid: whole-row, single selection, no row header, 18 px rows.
QTableView* Grade(QWidget* pai, const QString& nome) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  AparenciaDialogo::PintaGrade(g);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(18);
  g->horizontalHeader()->setHighlightSections(false);
  g->horizontalHeader()->setFont(PaletaTolv::arial(8));
  return g;
}

}  // namespace

TFrResumo::TFrResumo(QWidget* pai) : TPaginaDeclaracao(pai) {
  setObjectName(QStringLiteral("FrResumo"));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFont(PaletaTolv::arial(8));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  m_pg = new QTabWidget(this);
  m_pg->setObjectName(QStringLiteral("PgResumo"));
  // The help context number the tab widget carries.
  m_pg->setProperty("contextoAjuda", 50200);
  layout->addWidget(m_pg);
  // Created without a parent. addTab below reparents it into the tab widget, which then owns it.
  m_geral = new QWidget;
  m_geral->setObjectName(QStringLiteral("TsGeral"));
  PaletaTolv::pinta(m_geral, PaletaTolv::kFundo);
  m_discriminado = new QWidget;
  m_discriminado->setObjectName(QStringLiteral("TsDiscriminado"));
  PaletaTolv::pinta(m_discriminado, PaletaTolv::kFundo);
  m_pg->addTab(m_geral, QStringLiteral("Geral"));
  m_pg->addTab(m_discriminado, QStringLiteral("Discriminado"));

  // Groups have no layout of their own. posicionaGrupos sets their geometry, and the caption paint
  // marks them as group captions.
  auto grupo = [this](const char* nome, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), m_geral);
    g->setObjectName(QString::fromLatin1(nome));
    AparenciaDialogo::PintaTexto(g, PaletaTolv::kRotuloGrupo);
    return g;
  };
  // Label over an amount edit, left to right inside a group.
  auto campo = [this](QGroupBox* g, int x, int largura, const char* nome, const char* rotulo) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), g);
    AparenciaDialogo::PintaTexto(l);
    // The label is 20 px wider than its edit so a caption longer than the field still fits.
    l->setGeometry(x, 18, largura + 20, 14);
    auto* e = ConstrutorPagina::valor(nome, g);
    e->SetTipoDeDado(TTipoDeDado::Numerico);
    e->setGeometry(x, 33, largura, 21);
    // The order of m_edits matters. Inicializa binds index i to the i-th entry of its totals
    // array, which lists the ten totals in the same order they are created here. The volumes edit
    // lands at index 10 and is bound separately.
    m_edits.push_back(e);
    return e;
  };
  m_totais = grupo("GbTotais", "Totais");
  campo(m_totais, 10, 110, "DeTotBen", "Número de Beneficiários");
  campo(m_totais, 150, 130, "DeTotRend", "Rendimentos Tributáveis");
  campo(m_totais, 300, 130, "DeTotDed", "Deduções");
  campo(m_totais, 450, 130, "DeTotIrrf", "Imposto Retido na Fonte");
  m_compensacao = grupo("GbCompensacao", "Compensação de imposto por decisão judicial");
  campo(m_compensacao, 10, 130, "DeTotAnoAtual", "Ano calendário");
  campo(m_compensacao, 150, 130, "DeTotAnosAnteriores", "Anos anteriores");
  m_exigibilidade = grupo("GbExigibilidade", "Totais referentes à tributação com exigibilidade suspensa");
  campo(m_exigibilidade, 10, 130, "DeTotRendSubJud", "Rendimentos Tributáveis");
  campo(m_exigibilidade, 150, 130, "DeTotDedSubJud", "Deduções");
  campo(m_exigibilidade, 300, 130, "DeTotIrrfSubJud", "Imposto Retido na Fonte");
  campo(m_exigibilidade, 450, 130, "DeTotDepSubJud", "Depósito judicial");
  m_gravacao = grupo("GbGravacao", "Informações sobre a gravação");
  auto* rotuloData = new QLabel(QStringLiteral("Data da gravação"), m_gravacao);
  AparenciaDialogo::PintaTexto(rotuloData);
  rotuloData->setGeometry(10, 18, 130, 14);
  m_data = new TEditData(m_gravacao);
  m_data->setObjectName(QStringLiteral("DtpDataGera"));
  m_data->setToolTip(QStringLiteral("Data da última gravação da declaração"));
  m_data->setGeometry(10, 33, 110, 21);
  connect(m_data, &TEditData::Mudou, this, [this] {
    // Nothing here is for changing: the writing date comes back.
    if (!m_restaurando) mostraData();
  });
  // Overrides the numeric type that campo set: the volume count takes digits only.
  m_volumes = campo(m_gravacao, 150, 110, "DeQtdVolumes", "Quantidade de volumes");
  m_volumes->setToolTip(QStringLiteral("Quantidade de volumes gravados"));
  m_volumes->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
  m_grupoCodigos = grupo("GbCodigos", "Códigos constantes da Declaração");
  auto* noCodigos = new QVBoxLayout(m_grupoCodigos);
  noCodigos->setContentsMargins(8, 20, 8, 8);
  m_codigos = Grade(m_grupoCodigos, QStringLiteral("DbgCodigos"));
  noCodigos->addWidget(m_codigos);
  m_modeloCodigos = std::make_unique<ModeloLinhas>(QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")});
  m_codigos->setModel(m_modeloCodigos.get());
  // Widths in characters of the widest digit, so that numbers fit.
  const int caractere = m_codigos->fontMetrics().horizontalAdvance(u'0');
  // Four digit widths for the code, plus 24 px of padding.
  m_codigos->setColumnWidth(0, 4 * caractere + 24);
  m_codigos->setColumnWidth(1, 150 * caractere);
  // The groups have absolute geometry, so every resize of the general tab must reach
  // posicionaGrupos through eventFilter.
  m_geral->installEventFilter(this);

  auto* noDetalhe = new QVBoxLayout(m_discriminado);
  noDetalhe->setContentsMargins(6, 6, 6, 6);
  m_grade = Grade(m_discriminado, QStringLiteral("DbgDiscriminado"));
  m_grade->setToolTip(
      QStringLiteral("Na primeira linha, dados do Administrador, nas demais, dos Fundos ou Clubes de Investimento"));
  QStringList titulos;
  // '~' becomes a newline. The longest titles have four parts, which is why the header below is
  // made four text lines high.
  for (const ColunaDetalhe& c : kColunas) titulos << QString::fromUtf8(c.titulo).replace(u'~', u'\n');
  m_modeloDetalhe = std::make_unique<ModeloLinhas>(titulos);
  m_grade->setModel(m_modeloDetalhe.get());
  m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  m_grade->horizontalHeader()->setMinimumHeight(4 * m_grade->fontMetrics().height() + 8);
  // Width is characters × digit width + 8. With a 7 px '0', the 15-character "Tipo Fonte" column
  // gets 15×7+8 = 113 px.
  for (int i = 0; i < kColunasDetalhe; ++i) m_grade->setColumnWidth(i, kColunas[i].largura * caractere + 8);
  // A process number has twenty digits: it shows whole.
  m_grade->setColumnWidth(1, std::max(m_grade->columnWidth(1), m_grade->fontMetrics().horizontalAdvance(QString(20, u'0')) + 14));
  // The filter watches the viewport, where the mouse events for the amount drag arrive.
  m_grade->viewport()->installEventFilter(this);
  noDetalhe->addWidget(m_grade);
  posicionaGrupos();
}

TFrResumo::~TFrResumo() = default;

// Looks the group up by object name among the general tab's descendants. It returns nullptr when
// no group has that name.
QGroupBox* TFrResumo::Grupo(const char* nome) const { return m_geral->findChild<QGroupBox*>(QString::fromLatin1(nome)); }

// Linear search of kColunas by field name. Returns -1 when the name is absent.
int TFrResumo::Coluna(const char* campo) const {
  for (int i = 0; i < kColunasDetalhe; ++i)
    if (qstrcmp(kColunas[i].campo, campo) == 0) return i;
  return -1;
}

// Clearing m_entrou makes the next Entra reload. Without a declaration the edits stay unbound and
// no reading is opened.
void TFrResumo::Inicializa(const TContextoPagina& contexto) {
  m_declaracao = contexto.declaracao;
  m_conteiner = qobject_cast<TFrDeclaracao*>(contexto.conteiner);
  m_entrou = false;
  if (!m_declaracao) return;
  TResumo& geral = m_declaracao->GetResumoGeral();
  // Same order as the campo calls in the constructor, so each total reaches the edit made for it.
  const TResumo::Total totais[] = {TResumo::kTotBenef,      TResumo::kTotRend,       TResumo::kTotDed,
                                   TResumo::kTotIrrf,       TResumo::kTotAnoAtu,     TResumo::kTotAnoAnt,
                                   TResumo::kTotRendSubjud, TResumo::kTotDedSubjud,  TResumo::kTotIrrfSubjud,
                                   TResumo::kTotDepSubjud};
  for (size_t i = 0; i < std::size(totais); ++i) m_edits[i]->AssociaDado(&geral.GetTotal(totais[i]));
  m_volumes->AssociaDado(&m_declaracao->GetQtdDisquetes());
  // With no declaration database there is no reading. FrameEnter then stops after the layout and
  // leaves both grids as they are.
  if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao()) m_leitura = std::make_unique<LeituraResumo>(*conexao);
}

// Unbinds every edit, the volumes edit included, before the declaration pointer is dropped. This
// leaves no edit pointing into a closed declaration.
void TFrResumo::Finaliza() {
  for (TTolvEdit* e : m_edits) e->AssociaDado(nullptr);
  static_cast<ModeloLinhas*>(m_modeloCodigos.get())->Limpa();
  static_cast<ModeloLinhas*>(m_modeloDetalhe.get())->Limpa();
  m_leitura.reset();
  m_declaracao = nullptr;
  m_conteiner = nullptr;
  m_entrou = false;
}

// Loads once per showing. hideEvent clears m_entrou so the next showing reloads, and Recarrega
// reloads regardless.
void TFrResumo::Entra() {
  if (m_entrou) return;
  FrameEnter();
}

void TFrResumo::Recarrega() { FrameEnter(); }

void TFrResumo::hideEvent(QHideEvent* evento) {
  m_entrou = false;
  TPaginaDeclaracao::hideEvent(evento);
}

// m_restaurando is set while the date is written back, so the Mudou handler ignores any change
// this write raises.
void TFrResumo::mostraData() {
  m_restaurando = true;
  const QDateTime& data = m_declaracao ? m_declaracao->GetDataGeracao() : QDateTime();
  // A date shows only when it is valid and later than TTolv::DataZero. Otherwise the edit is empty
  // and the calendar button is hidden.
  const bool temData = data.isValid() && data > TTolv::DataZero();
  m_data->SetData(temData ? data.date() : QDate());
  m_data->BotaoCalendario()->setVisible(temData);
  m_restaurando = false;
}

// The order is: general tab, date, detail tab visibility, judicial flag, layout, refresh, detail
// rows, codes. m_judicial must be set before posicionaGrupos reads it.
void TFrResumo::FrameEnter() {
  if (!m_declaracao) return;
  m_entrou = true;
  m_pg->setCurrentWidget(m_geral);
  mostraData();
  const bool fundos = m_conteiner && m_conteiner->FundosMostrados();
  const bool processos = m_conteiner && m_conteiner->ProcessosMostrados();
  // The detail tab appears when the container shows funds or the declaration's advocate indicator
  // is nonzero. Otherwise it is hidden and disabled.
  const bool detalhe = fundos || m_declaracao->GetInAdvogado() != 0;
  m_pg->setTabVisible(m_pg->indexOf(m_discriminado), detalhe);
  m_pg->setTabEnabled(m_pg->indexOf(m_discriminado), detalhe);
  m_judicial = m_declaracao->GetResumoGeral().PossuiJudicial();
  posicionaGrupos();

  auto* codigos = static_cast<ModeloLinhas*>(m_modeloCodigos.get());
  auto* linhas = static_cast<ModeloLinhas*>(m_modeloDetalhe.get());
  if (!m_leitura) return;
  // The grid stays hidden while it is refilled. Both the failure path and the normal end show it
  // again.
  m_grade->hide();
  // What the recalculation or the lines pages stored since the last entry.
  try {
    m_leitura->Renova();
  } catch (const bd::ErroBanco& e) {
    // Told as the page's readings are, marking the run; the lists are not read over a refused commit.
    AvisaFalhaBanco(EFalhaBanco(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") +
                                    e.mensagem(),
                                EFalhaBanco::Lado::Declaracao, false));
    // Both lists are emptied, so nothing from before the failed refresh stays on screen.
    linhas->Limpa();
    codigos->Limpa();
    m_grade->show();
    return;
  }

  if (detalhe) {
    // Judicial columns are hidden when the summary has no judicial values. The others are shown
    // again in case a previous entry hid them.
    for (int i = 0; i < kColunasDetalhe; ++i) m_grade->setColumnHidden(i, kColunas[i].judicial && !m_judicial);
    const QString ano = m_declaracao->GetAnoCalendario();
    QString titulo = QStringLiteral("Fonte Pagadora");
    // A plain string comparison, which orders four-digit years correctly. "2006" and later give
    // the process-number title, "2004" and "2005" give the advocate title, and earlier years give
    // the plain title.
    if (ano > u"2005")
      titulo = QStringLiteral("Fonte Pagadora/\nNº do Processo");
    else if (ano > u"2003")
      titulo = QStringLiteral("Fonte Pagadora/\nAdvogado/Esc. Advocacia");
    linhas->DefineTitulo(1, titulo);
    std::optional<bd::ErroBanco> falha;
    // Rows returned before a failure are still shown. The failure is reported after the loop.
    const std::vector<LeituraResumo::Fonte> fontes = m_leitura->Fontes(fundos, processos, falha);
    std::vector<ModeloLinhas::Linha> rows;
    for (const LeituraResumo::Fonte& f : fontes) {
      ModeloLinhas::Linha l;
      // The first row is labelled "Adm" when funds are shown, otherwise "Decl". Each later row is
      // "Just Trab/Fed" when its type is nonzero, otherwise "FC".
      const bool primeira = rows.empty();
      l.textos << (primeira ? (fundos ? QStringLiteral("Adm") : QStringLiteral("Decl"))
                            : (f.tipo != 0 ? QStringLiteral("Just Trab/Fed") : QStringLiteral("FC")));
      // For the declarant's row, the number and the name come from the declaration's contributor
      // instead of from the reading.
      l.textos << (f.declarante ? m_declaracao->GetContribuinte().GetFormatado() : f.numero);
      // Text columns get left alignment and a raw value of 0, so the three lists stay aligned
      // column by column.
      l.direita << false << false;
      l.valores << 0 << 0;
      l.textos << Milhares(f.beneficiarios);
      l.direita << true;
      l.valores << f.beneficiarios;
      for (int64_t v : f.valores) {
        // Amounts arrive in ten-thousandths and show with two decimals. The raw value is kept for
        // dragging.
        l.textos << Valor::deDezMilesimos(v).formata(2);
        l.direita << true;
        l.valores << v;
      }
      l.textos << (f.declarante ? m_declaracao->GetContribuinte().GetNome().GetValor() : f.nome);
      l.direita << false;
      l.valores << 0;
      rows.push_back(std::move(l));
    }
    if (falha) FalhaLeitura(*falha);
    linhas->Define(std::move(rows));
  }

  // The codes list is read on every entry, whether or not the detail tab is shown. It reports
  // failures the same way.
  std::optional<bd::ErroBanco> falha;
  std::vector<ModeloLinhas::Linha> rows;
  for (const LeituraResumo::Codigo& c : m_leitura->Codigos(falha)) {
    ModeloLinhas::Linha l;
    l.textos << c.codigo << c.resumo;
    l.direita << false << false;
    l.valores << 0 << 0;
    rows.push_back(std::move(l));
  }
  if (falha) FalhaLeitura(*falha);
  codigos->Define(std::move(rows));
  m_grade->show();
}

// Scale is logical DPI / 96. At 144 DPI it is 1.5, so the 58 px group height becomes 87. Width is
// at least 600 scaled pixels.
void TFrResumo::posicionaGrupos() {
  const qreal escala = (screen() ? screen()->logicalDotsPerInch() : 96.0) / 96.0;
  auto px = [escala](int v) { return int(std::lround(v * escala)); };
  const int largura = std::max(px(600), m_geral->width() - px(16));
  m_totais->setGeometry(px(8), px(2), largura, px(58));
  m_compensacao->setVisible(m_judicial);
  m_compensacao->setEnabled(m_judicial);
  m_exigibilidade->setVisible(m_judicial);
  m_exigibilidade->setEnabled(m_judicial);
  int topoGravacao = px(61), topoCodigos = px(123);
  // With judicial values, the compensation and suspended-tax groups go below the totals and push
  // the writing group from 61 to 188 and the codes from 123 to 250.
  if (m_judicial) {
    m_compensacao->setGeometry(px(8), px(61), largura, px(58));
    m_exigibilidade->setGeometry(px(8), px(124), largura, px(58));
    topoGravacao = px(188);
    topoCodigos = px(250);
  }
  m_gravacao->setGeometry(px(8), topoGravacao, largura, px(58));
  // The codes group fills the rest of the tab's height, but never drops below 60 scaled pixels.
  m_grupoCodigos->setGeometry(px(8), topoCodigos, largura, std::max(px(60), m_geral->height() - px(10) - topoCodigos));
}

bool TFrResumo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == m_geral && evento->type() == QEvent::Resize) posicionaGrupos();
  // Any object other than the detail viewport goes straight to the base filter.
  if (objeto != m_grade->viewport()) return TPaginaDeclaracao::eventFilter(objeto, evento);
  if (evento->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(evento);
    const int coluna = m_grade->columnAt(e->position().toPoint().x());
    m_inicioArrasto.reset();
    // Every press clears a pending drag. Only a left press in columns 3 to 11 arms a new one.
    if (e->button() == Qt::LeftButton && coluna >= kPrimeiraMonetaria && coluna <= kUltimaMonetaria)
      m_inicioArrasto = e->position().toPoint();
  } else if (evento->type() == QEvent::MouseMove && m_inicioArrasto) {
    auto* e = static_cast<QMouseEvent*>(evento);
    const QPoint d = e->position().toPoint() - *m_inicioArrasto;
    // A drag starts once the mouse has moved 20 px or more on either axis from the press point.
    if (std::abs(d.x()) >= 20 || std::abs(d.y()) >= 20) {
      const QModelIndex indice = m_grade->indexAt(*m_inicioArrasto);
      m_inicioArrasto.reset();
      // The drag uses the cell under the press point, not the current position. A press on empty
      // space gives no drag.
      if (!indice.isValid()) return false;
      const Valor valor = Valor::deDezMilesimos(indice.data(Qt::UserRole).toLongLong());
      // Negative amounts are never offered for dragging.
      if (valor.negativo()) return false;
      try {
        auto dados = std::make_unique<TDragMonetario>(valor.formata(4, false));
        auto* arrasto = new QDrag(m_grade);
        // QDrag takes ownership of the mime data, so the unique_ptr gives it up here.
        arrasto->setMimeData(dados.release());
        // Runs the drag to its end as a copy.
        arrasto->exec(Qt::CopyAction);
      } catch (const std::exception&) {
        // An amount beyond what a field takes is not offered.
      }
      // The move that started a drag is consumed.
      return true;
    }
  } else if (evento->type() == QEvent::MouseButtonRelease) {
    // Releasing the button cancels a drag that never reached the threshold.
    m_inicioArrasto.reset();
  }
  return TPaginaDeclaracao::eventFilter(objeto, evento);
}
