/*
 * Builds and runs the declarant's information page: the declarant's identification and yes/no
 * indicators, the special-situation event, the responsible before the CNPJ, the rectifying choice
 * and the person who fills the declaration, all bound to a TTolv and stored through a
 * TColecaoTolv. Inicializa binds the declaration, collection and container, reads the responsible
 * list from the index database, binds the edits to the declaration's values and shapes the layout
 * for a person or a company. Finaliza stores what was typed and unbinds everything, so each
 * Inicializa must be matched by a Finaliza before the declaration goes away. The connected
 * handlers and the focus tracker's exit checks do nothing while m_tolv is null, and leaving the
 * page or the responsible group stores the declaration through the collection.
 */
#include "interface/TFrInformacoesTolv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "controles/ConstrutorPagina.h"
#include "controles/ControleDados.h"
#include "controles/ExibicaoErros.h"
#include "controles/GuardaErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TEditData.h"
#include "controles/TErroEdit.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvEdit.h"
#include "logica/NovaDeclaracao.h"
#include "interface/TFrDeclaracao.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/colecoes/ResponsaveisIndice.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/ganchos/UtilJanelas.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

// Name length caps for a person (CPF declarant) and a company; ajustaLayout picks one for
// m_deNome.
constexpr int kLimiteNomePessoa = 60;
constexpr int kLimiteNomeEmpresa = 150;
// The text taken as "no date": semData also accepts it written with dots, and empty text, and
// EdDataEventoChange writes it back when the picker holds no valid date.
const QString kSemData = QStringLiteral("30/12/1899");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A widget may take focus when it exists, is shown, enabled and accepts focus at all; every
// programmatic setFocus here checks this first, so hidden or read-only fields are skipped.
bool podeFocar(const QWidget* w) {
  return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Used as the counterpart of ConstrutorPagina::somenteLeitura: an empty QPalette lets the widget
// fall back to the colours it inherits.
void pintaJanela(QWidget* w) { w->setPalette(QPalette()); }

bool semData(const QString& texto) {
  const QString t = texto.trimmed();
  return t.isEmpty() || t == kSemData || t == u"30.12.1899";
}

// Dots become slashes, so text in the form dd.MM.yyyy reads like dd/MM/yyyy; the two-digit form is
// tried first, then the short d/M/yyyy form, and text that fits neither gives an invalid QDate.
QDate leData(const QString& texto) {
  QString t = texto.trimmed();
  t.replace(u'.', u'/');
  QDate d = QDate::fromString(t, kFormatoData);
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  return d;
}

// Keeps digit characters only, in order: "12.345-6" gives "123456", and text without digits gives
// an empty string.
QString soDigitos(const QString& texto) {
  QString d;
  for (QChar c : texto)
    if (c.isDigit()) d += c;
  return d;
}

// Enter moves to the next control and Ctrl+B to the previous one; `enter`, when given, takes
// Enter and Escape instead.
class FiltroAvanco : public QObject {
 public:
  // Parented to the page, so it is deleted with it; the page is also the ancestor that bounds
  // where Enter and Ctrl+B may move the focus.
  explicit FiltroAvanco(QWidget* pagina, std::function<bool(int tecla)> enter = {})
      : QObject(pagina), m_pagina(pagina), m_enter(std::move(enter)) {}

 protected:
  // Only key presses are looked at; other events go to QObject. With m_enter set, Enter and Escape
  // go to it whatever the modifiers and its result decides whether the key is eaten; otherwise
  // plain Enter moves forward and Ctrl+B backward, and any other key returns false so the widget
  // keeps it.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (m_enter && (enter || k->key() == Qt::Key_Escape)) return m_enter(k->key());
    if (enter && k->modifiers() == Qt::NoModifier) return avanca(true);
    if (k->key() == Qt::Key_B && k->modifiers() == Qt::ControlModifier) return avanca(false);
    return false;
  }

 private:
  // Walks the focus chain from the focused widget, skipping widgets outside the page, hidden,
  // disabled, not taking Tab focus or having a focus proxy, until one fits or the walk comes back
  // to the start. It returns true even when nothing moved, so the Enter or Ctrl+B is consumed in
  // every case.
  bool avanca(bool frente) {
    if (QWidget* foco = QApplication::focusWidget()) {
      QWidget* proximo = frente ? foco->nextInFocusChain() : foco->previousInFocusChain();
      while (proximo && proximo != foco &&
             (!m_pagina->isAncestorOf(proximo) || !proximo->isVisible() || !proximo->isEnabled() ||
              !(proximo->focusPolicy() & Qt::TabFocus) || proximo->focusProxy()))
        proximo = frente ? proximo->nextInFocusChain() : proximo->previousInFocusChain();
      // When the walk ended on null or back on the focused widget, the focus stays where it is.
      if (proximo && proximo != foco) proximo->setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
  }

  QWidget* m_pagina;
  std::function<bool(int tecla)> m_enter;
};

// Keeps the list's own keys: digits and the editing keys, at most 11 characters typed (the box
// still shows a CPF formatted, in 14). A pasted number brings its digits.
class FiltroTeclasCpf : public QObject {
 public:
  using QObject::QObject;
  // The digits of a CPF without its punctuation.
  static constexpr int kLimite = 11;

 protected:
  // Paste is rewritten to insert only the clipboard's digits, cut to the room left: pasting
  // "12.345" into an empty box inserts "12345". Copy and undo pass, as do keys with no printable
  // text (arrows, backspace, delete).
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    if (k->matches(QKeySequence::Paste) && edit) {
      const QString digitos = soDigitos(QApplication::clipboard()->text());
      edit->insert(digitos.left(std::max(0, livre(*edit))));
      return true;
    }
    if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Undo)) return false;
    const QString texto = k->text();
    if (texto.isEmpty() || !texto.front().isPrint()) return false;
    // A printable key is eaten when it is not a digit or no room is left: with 11 digits typed and
    // nothing selected livre is 0, so a twelfth digit is dropped, while selecting 3 of them frees
    // 3 places because typing replaces the selection.
    return !texto.front().isDigit() || (edit && livre(*edit) <= 0);
  }

 private:
  // Room left once the selection is replaced: 11 minus the characters kept. A formatted CPF of 14
  // characters gives 11 - 14 = -3, which is why paste clamps it with std::max(0, ...).
  static int livre(const QLineEdit& e) { return kLimite - int(e.text().size() - e.selectedText().size()); }
};

// Empties the name, phones and e-mail through their setters, so that the bound edits follow.
void limpaContato(TResponsavel& r) {
  r.GetNome().SetNomeComErro(QString());
  r.GetFone().GetDDD().SetValorComErro(QString());
  r.GetFone().GetNumero().SetValorComErro(QString());
  r.GetFone().GetRamal().SetValorComErro(QString());
  r.GetFax().GetDDD().SetValorComErro(QString());
  r.GetFax().GetNumero().SetValorComErro(QString());
  r.GetEmail().SetValorComErro(QString());
}

// Here a full edit moves on unless told otherwise.
TTolvEdit* edit(const char* nome, QWidget* pai, TTipoDeDado tipo, int limite, bool avanca = true) {
  // Passes through to ConstrutorPagina::edit with avanca defaulting to true; only m_deCpfCnpj and
  // m_deEmail pass false.
  return ConstrutorPagina::edit(nome, pai, tipo, limite, avanca);
}

}  // namespace

// The information panel stays hidden until Inicializa binds a declaration, so no field can be
// edited without one.
TFrInformacoesTolv::TFrInformacoesTolv(QWidget* pai) : TPaginaDeclaracao(pai) {
  setObjectName(QStringLiteral("FrInformacoesTolv"));
  setProperty("contextoAjuda", 12000);
  criaControles();
  ligaEventos();
  m_pnInformacoes->hide();
}

// The same ten edits that Finaliza unbinds, so none is destroyed still bound to a declaration's
// value.
TFrInformacoesTolv::~TFrInformacoesTolv() {
  // The edits let go of the declaration's values before they go.
  for (TTolvEdit* e : {m_deCpfCnpj, m_deNome, m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail,
                       m_deRespNoCnpj, m_deNrRecibo})
    e->AssociaDado(nullptr);
}

// Lays out a title over three stacked groups: identification with the indicators, the responsible
// before the CNPJ beside the rectifying choice, then the responsible for filling; the trailing
// stretch keeps them at the top.
void TFrInformacoesTolv::criaControles() {
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFont(PaletaTolv::arial(8));
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);
  // Every control lives inside m_pnInformacoes, so showing or hiding it shows or hides the whole
  // page at once.
  m_pnInformacoes = new QWidget(this);
  m_pnInformacoes->setObjectName(QStringLiteral("PnInformacoes"));
  principal->addWidget(m_pnInformacoes);
  auto* pagina = new QVBoxLayout(m_pnInformacoes);
  pagina->setContentsMargins(0, 0, 0, 0);
  pagina->setSpacing(2);

  auto* titulo = new QLabel(QStringLiteral(" Declarante - Informações"), m_pnInformacoes);
  titulo->setObjectName(QStringLiteral("PnTitulo"));
  titulo->setFont(PaletaTolv::arial(11));
  PaletaTolv::pinta(titulo, PaletaTolv::kFundo, PaletaTolv::kDescricaoPagina);
  titulo->setIndent(6);
  titulo->setFixedHeight(26);
  pagina->addWidget(titulo);

  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(8, 0, 8, 8);
  corpo->setSpacing(4);
  pagina->addLayout(corpo);

  criaIdentificacao(corpo);
  criaCnpjRetificadora(corpo);
  criaResponsavel(corpo);
  corpo->addStretch(1);
}

// Identification, nature and indicators.
void TFrInformacoesTolv::criaIdentificacao(QVBoxLayout* corpo) {
  using ConstrutorPagina::rotulo;
  auto* ident = new MolduraTolv(PaletaTolv::cor(PaletaTolv::kMoldura), PaletaTolv::cor(PaletaTolv::kCaixa),
                                m_pnInformacoes);
  ident->setObjectName(QStringLiteral("GbIdentificacao"));
  m_gbIdentificacao = ident;
  QBoxLayout* interno = ident->layoutInterno(6);
  auto* gIdent = new QGridLayout;
  gIdent->setHorizontalSpacing(6);
  gIdent->setVerticalSpacing(4);
  interno->addLayout(gIdent);
  m_lbCpfCgc = rotulo(QStringLiteral("CNPJ"), ident, "LbCpfCgc");
  // The declarant's number is shown but never edited here: read-only and out of the focus chain,
  // so Enter from the other fields never lands on it.
  m_deCpfCnpj = edit("DeCpfCnpj", ident, TTipoDeDado::ApenasNumeros, 14, false);
  m_deCpfCnpj->setReadOnly(true);
  m_deCpfCnpj->setFocusPolicy(Qt::NoFocus);
  m_deCpfCnpj->setFixedWidth(130);
  ConstrutorPagina::somenteLeitura(m_deCpfCnpj);
  m_lbNomeRazaoS = rotulo(QStringLiteral("Nome empresarial"), ident, "LbNomeRazaoS");
  // Created with the company limit; ajustaLayout switches to the person limit when the declarant
  // has a CPF.
  m_deNome = edit("DeNome", ident, TTipoDeDado::AlfaNumerico, kLimiteNomeEmpresa);
  gIdent->addWidget(m_lbCpfCgc, 0, 0);
  gIdent->addWidget(m_lbNomeRazaoS, 0, 1);
  gIdent->addWidget(m_deCpfCnpj, 1, 0);
  gIdent->addWidget(m_deNome, 1, 1);
  m_lbTipoDeclar = rotulo(QStringLiteral("Natureza do declarante"), ident, "LbTipoDeclar");
  // A plain QLineEdit, not bound to a value: Inicializa writes the nature's description into it by
  // hand.
  m_edtNatureza = new QLineEdit(ident);
  m_edtNatureza->setObjectName(QStringLiteral("edtNatureza"));
  m_edtNatureza->setReadOnly(true);
  m_edtNatureza->setFocusPolicy(Qt::NoFocus);
  ConstrutorPagina::somenteLeitura(m_edtNatureza);
  gIdent->addWidget(m_lbTipoDeclar, 2, 0, 1, 2);
  gIdent->addWidget(m_edtNatureza, 3, 0, 1, 2);
  gIdent->setColumnStretch(1, 1);

  auto* indicadores = new QVBoxLayout;
  indicadores->setContentsMargins(0, 6, 0, 0);
  indicadores->setSpacing(3);
  interno->addLayout(indicadores);
  criaIndicadores(indicadores);
  criaSituacaoEspecial(indicadores);
  corpo->addWidget(ident);
}

void TFrInformacoesTolv::criaIndicadores(QVBoxLayout* indicadores) {
  using ConstrutorPagina::rotulo;
  QWidget* ident = m_gbIdentificacao;
  // Builds one indicator row: a wrapping caption that takes the spare width and a bold value label
  // sized to "Não" plus 12 pixels, handed back through `valor`. The row's panel is returned so
  // ajustaLayout can hide it.
  const auto indicador = [&](const char* painel, const char* nomeRotulo, const QString& texto, QLabel*& valor) {
    auto* p = new QWidget(ident);
    p->setObjectName(QString::fromLatin1(painel));
    auto* linha = new QHBoxLayout(p);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(8);
    auto* legenda = rotulo(texto, p);
    legenda->setWordWrap(true);
    linha->addWidget(legenda, 1);
    valor = rotulo(QStringLiteral("Não"), p, nomeRotulo);
    valor->setFont(PaletaTolv::arial(8, true));
    valor->setFixedWidth(QFontMetrics(valor->font()).horizontalAdvance(QStringLiteral("Não")) + 12);
    linha->addWidget(valor, 0, Qt::AlignTop);
    indicadores->addWidget(p);
    return p;
  };
  // One order serves every kind of declarant: only the visible panels change.
  m_pnlServicoNotarial = indicador("pnlServicoNotarial", "lblServicoNotarialSimNao",
                                   QStringLiteral("Titular de serviços notariais e de registros"), m_lblServicoNotarial);
  m_pnlPlanoSaude = indicador(
      "pnlPlanoSaude", "lblPlanoSaudeSimNao",
      QStringLiteral("Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial"),
      m_lblPlanoSaude);
  m_pnlFC = indicador("pnlFC", "lblInFC",
                      QStringLiteral("Administrador ou intermediador de fundo ou clube de investimentos"), m_lblInFC);
  m_pnlDepositario = indicador(
      "pnlDepositario", "lblInDepositario",
      QStringLiteral("Instituição financeira que na condição de depositária de crédito efetuou pagamentos de "
                     "rendimentos decorrentes de decisão da justiça do trabalho/federal/estadual e do Distrito Federal"),
      m_lblInDepositario);
  m_pnlRemessa = indicador("pnlRemessa", "lblInRemessa",
                           QStringLiteral("Efetuou pagamentos a residentes ou domiciliados no exterior"), m_lblInRemessa);
  m_pnlSocioOstensivo = indicador("pnlSocioOstensivo", "lblSocioOstensivo",
                                  QStringLiteral("Sócio ostensivo de sociedade em conta de participação"),
                                  m_lblSocioOstensivo);
  m_pnlCopa = indicador("pnlCopa", "lblCopa",
                        QStringLiteral("Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do "
                                       "Mundo Fifa 2014"),
                        m_lblCopa);
}

// The special situation, with its event type and date.
void TFrInformacoesTolv::criaSituacaoEspecial(QVBoxLayout* indicadores) {
  using ConstrutorPagina::rotulo;
  // Built like an indicator row but with a second line for the event type and date; ajustaLayout
  // shows that line only when the declaration has a special situation.
  m_pnlEspecial = new QWidget(m_gbIdentificacao);
  m_pnlEspecial->setObjectName(QStringLiteral("pnlEspecial"));
  auto* especial = new QVBoxLayout(m_pnlEspecial);
  especial->setContentsMargins(0, 0, 0, 0);
  especial->setSpacing(3);
  {
    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    linha->addWidget(rotulo(QStringLiteral("Declaração de situação especial"), m_pnlEspecial), 1);
    m_lblEspecial = rotulo(QStringLiteral("Não"), m_pnlEspecial, "lblEspecial");
    m_lblEspecial->setFont(PaletaTolv::arial(8, true));
    m_lblEspecial->setFixedWidth(QFontMetrics(m_lblEspecial->font()).horizontalAdvance(QStringLiteral("Não")) + 12);
    linha->addWidget(m_lblEspecial);
    especial->addLayout(linha);
  }
  m_pnlDtEvento = new QWidget(m_pnlEspecial);
  m_pnlDtEvento->setObjectName(QStringLiteral("pnlDtEvento"));
  auto* evento = new QHBoxLayout(m_pnlDtEvento);
  evento->setContentsMargins(0, 0, 0, 2);
  evento->setSpacing(6);
  m_pnTipoEvento = new QWidget(m_pnlDtEvento);
  m_pnTipoEvento->setObjectName(QStringLiteral("PnTipoEvento"));
  auto* tipo = new QHBoxLayout(m_pnTipoEvento);
  tipo->setContentsMargins(0, 0, 12, 0);
  tipo->setSpacing(6);
  tipo->addWidget(rotulo(QStringLiteral("Tipo do evento"), m_pnTipoEvento));
  m_cbTipoEvento = new QComboBox(m_pnTipoEvento);
  m_cbTipoEvento->setObjectName(QStringLiteral("CbTipoEvento"));
  // The combo's index is the event type stored in the declaration: CbTipoEventoChange writes it
  // and mostraEvento reads it back, using the blank entry 0 for a stored value out of range.
  m_cbTipoEvento->addItems(
      {QStringLiteral(" "), QStringLiteral("Encerramento de Espólio"), QStringLiteral("Saída definitiva do país")});
  m_cbTipoEvento->setMinimumWidth(170);
  tipo->addWidget(m_cbTipoEvento);
  evento->addWidget(m_pnTipoEvento);
  m_pnlDataEvento = new QWidget(m_pnlDtEvento);
  m_pnlDataEvento->setObjectName(QStringLiteral("pnlDataEvento"));
  auto* data = new QHBoxLayout(m_pnlDataEvento);
  data->setContentsMargins(0, 0, 0, 0);
  data->setSpacing(6);
  data->addWidget(rotulo(QStringLiteral("Data do evento"), m_pnlDataEvento));
  // Its allowed range is set to the declaration's calendar year by mostraEvento.
  m_edDataEvento = new TEditData(m_pnlDataEvento);
  m_edDataEvento->setObjectName(QStringLiteral("EdDataEvento"));
  m_edDataEvento->setFixedWidth(110);
  data->addWidget(m_edDataEvento);
  evento->addWidget(m_pnlDataEvento);
  evento->addStretch(1);
  especial->addWidget(m_pnlDtEvento);
  indicadores->addWidget(m_pnlEspecial);
}

// Responsible before the CNPJ and rectifying.
void TFrInformacoesTolv::criaCnpjRetificadora(QVBoxLayout* corpo) {
  using ConstrutorPagina::rotulo;
  using ConstrutorPagina::secao;
  const QColor moldura = PaletaTolv::cor(PaletaTolv::kMoldura);
  const QColor caixa = PaletaTolv::cor(PaletaTolv::kCaixa);
  m_painelCnpjRetificadora = new QWidget(m_pnInformacoes);
  m_painelCnpjRetificadora->setObjectName(QStringLiteral("Panel2"));
  auto* l2 = new QHBoxLayout(m_painelCnpjRetificadora);
  l2->setContentsMargins(0, 4, 0, 0);
  l2->setSpacing(10);
  // Hidden by ajustaLayout when the declarant is a person.
  m_gbResponsavelCnpj = new QWidget(m_painelCnpjRetificadora);
  m_gbResponsavelCnpj->setObjectName(QStringLiteral("GbResponsavelCnpj"));
  {
    auto* v = new QVBoxLayout(m_gbResponsavelCnpj);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(secao(QStringLiteral("Responsável perante o CNPJ"), m_gbResponsavelCnpj));
    auto* f = new MolduraTolv(moldura, caixa, m_gbResponsavelCnpj);
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    f->layoutInterno(6)->addLayout(h);
    h->addWidget(rotulo(QStringLiteral("CPF"), f));
    m_deRespNoCnpj = edit("DeRespNoCnpj", f, TTipoDeDado::ApenasNumeros, 11);
    m_deRespNoCnpj->setFixedWidth(110);
    h->addWidget(m_deRespNoCnpj);
    h->addStretch(1);
    v->addWidget(f);
  }
  l2->addWidget(m_gbResponsavelCnpj);
  m_gbRetificadora = new QWidget(m_painelCnpjRetificadora);
  m_gbRetificadora->setObjectName(QStringLiteral("GbRetificadora"));
  {
    auto* v = new QVBoxLayout(m_gbRetificadora);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(secao(QStringLiteral("Retificadora"), m_gbRetificadora));
    auto* f = new MolduraTolv(moldura, caixa, m_gbRetificadora);
    auto* h = new QHBoxLayout;
    h->setSpacing(8);
    f->layoutInterno(6)->addLayout(h);
    // Both radios are children of the same frame and so exclusive; only m_rbSim's toggled is
    // connected, which fires both when it is checked and when checking "Não" unchecks it.
    m_rbNao = new QRadioButton(QStringLiteral("Não"), f);
    m_rbNao->setObjectName(QStringLiteral("RbNaoRetificadora"));
    m_rbNao->setToolTip(QStringLiteral("Assinale \"Não\" para entrega da primeira declaração."));
    m_rbSim = new QRadioButton(QStringLiteral("Sim"), f);
    m_rbSim->setObjectName(QStringLiteral("RbSimRetificadora"));
    m_rbSim->setToolTip(QStringLiteral("Assinale \"Sim\" quando desejar corrigir a declaração entregue anteriormente."));
    h->addWidget(m_rbNao);
    h->addWidget(m_rbSim);
    h->addSpacing(12);
    h->addWidget(rotulo(QStringLiteral("Número do recibo de entrega"), f));
    // Enabled only while "Sim" is checked, through pintaRecibo.
    m_deNrRecibo = edit("DeNrRecibo", f, TTipoDeDado::ApenasNumeros, 12);
    m_deNrRecibo->setFixedWidth(110);
    h->addWidget(m_deNrRecibo);
    h->addStretch(1);
    v->addWidget(f);
  }
  l2->addWidget(m_gbRetificadora, 1);
  corpo->addWidget(m_painelCnpjRetificadora);
}

// Responsible for filling the declaration.
void TFrInformacoesTolv::criaResponsavel(QVBoxLayout* corpo) {
  using ConstrutorPagina::rotulo;
  using ConstrutorPagina::secao;
  m_painelResponsavel = new QWidget(m_pnInformacoes);
  m_painelResponsavel->setObjectName(QStringLiteral("Panel4"));
  {
    auto* v = new QVBoxLayout(m_painelResponsavel);
    v->setContentsMargins(0, 6, 0, 0);
    v->setSpacing(2);
    v->addWidget(secao(QStringLiteral("Responsável pelo preenchimento da declaração"), m_painelResponsavel));
    auto* f = new MolduraTolv(PaletaTolv::cor(PaletaTolv::kMoldura), PaletaTolv::cor(PaletaTolv::kCaixa),
                              m_painelResponsavel);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    f->layoutInterno(6)->addLayout(g);
    // An editable combo whose popup is a two-column table of CPF and name; NoInsert keeps typed
    // text out of the list. The 14-character cap leaves room for a formatted CPF, while
    // FiltroTeclasCpf limits typing to 11 digits.
    m_dblcResponsavel = new QComboBox(f);
    m_dblcResponsavel->setObjectName(QStringLiteral("DblcResponsavel"));
    m_dblcResponsavel->setEditable(true);
    m_dblcResponsavel->setInsertPolicy(QComboBox::NoInsert);
    m_dblcResponsavel->setToolTip(QStringLiteral("CPF do responsável pelo preenchimento da declaração."));
    m_dblcResponsavel->lineEdit()->setMaxLength(14);
    m_dblcResponsavel->lineEdit()->installEventFilter(new FiltroTeclasCpf(m_dblcResponsavel));
    m_dblcResponsavel->setFixedWidth(130);
    // Column 0 holds the CPF as listed, which becomes the combo's text when a row is picked;
    // column 1 holds the name.
    auto* modelo = new QStandardItemModel(0, 2, m_dblcResponsavel);
    m_dblcResponsavel->setModel(modelo);
    auto* vista = new QTableView(m_dblcResponsavel);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setShowGrid(false);
    m_dblcResponsavel->setView(vista);
    // Widths from the page font: 16 zeros for the CPF column and 30 letter M for the name, plus 20
    // pixels, so the popup opens wider than the 130-pixel combo.
    vista->setColumnWidth(0, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')) * 16);
    vista->setColumnWidth(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('M')) * 30);
    vista->setMinimumWidth(vista->columnWidth(0) + vista->columnWidth(1) + 20);
    m_deNomeResp = edit("DeNomeResp", f, TTipoDeDado::AlfaNumerico, 60);
    m_deDDD = edit("DeDDD", f, TTipoDeDado::ApenasNumeros, 2);
    m_deTelefone = edit("DeTelefone", f, TTipoDeDado::ApenasNumeros, 9);
    m_deRamal = edit("DeRamal", f, TTipoDeDado::ApenasNumeros, 6);
    m_deFax = edit("DeFax", f, TTipoDeDado::ApenasNumeros, 9);
    m_deEmail = edit("DeEmail", f, TTipoDeDado::AlfaNumerico, 50, false);
    // The tag marks the fields of the responsible group; the name's exit check reads it on the
    // destination to hold the focus inside the group while the name is missing.
    for (TTolvEdit* e : {m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail}) e->setProperty("tag", 5);
    m_deDDD->setFixedWidth(40);
    m_deTelefone->setFixedWidth(90);
    m_deRamal->setFixedWidth(70);
    m_deFax->setFixedWidth(90);
    g->addWidget(rotulo(QStringLiteral("CPF"), f), 0, 0);
    g->addWidget(rotulo(QStringLiteral("Nome"), f), 0, 1, 1, 4);
    g->addWidget(m_dblcResponsavel, 1, 0);
    g->addWidget(m_deNomeResp, 1, 1, 1, 4);
    g->addWidget(rotulo(QStringLiteral("DDD"), f), 2, 0);
    g->addWidget(rotulo(QStringLiteral("Telefone"), f), 2, 1);
    g->addWidget(rotulo(QStringLiteral("Ramal"), f), 2, 2);
    g->addWidget(rotulo(QStringLiteral("Fax"), f), 2, 3);
    g->addWidget(rotulo(QStringLiteral("Correio eletrônico"), f), 2, 4);
    g->addWidget(m_deDDD, 3, 0, Qt::AlignLeft);
    g->addWidget(m_deTelefone, 3, 1, Qt::AlignLeft);
    g->addWidget(m_deRamal, 3, 2, Qt::AlignLeft);
    g->addWidget(m_deFax, 3, 3, Qt::AlignLeft);
    g->addWidget(m_deEmail, 3, 4);
    g->setColumnStretch(4, 1);
    v->addWidget(f);
  }
  corpo->addWidget(m_painelResponsavel);
}

void TFrInformacoesTolv::ligaEventos() {
  // Also runs when "Não" is checked, with sim false, because m_rbSim then loses its check.
  connect(m_rbSim, &QRadioButton::toggled, this, [this](bool sim) {
    if (m_tolv) GuardaErros([&] { RbRetificadoraClick(sim); });
  });
  connect(m_cbTipoEvento, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (m_tolv) GuardaErros([&] { CbTipoEventoChange(i); });
  });
  // Only after Inicializa has finished, so the stored date set by mostraEvento is not written back
  // as if typed.
  connect(m_edDataEvento, &TEditData::Mudou, this, [this] {
    if (m_tolv && m_inicializada) GuardaErros([&] { EdDataEventoChange(); });
  });
  // A one-digit day typed with another year takes the calendar year (and day 0 becomes 01).
  connect(m_edDataEvento, &TEditData::TeclaSolta, this, [this] {
    if (!m_tolv) return;
    if (const auto corrigida = NovaDeclaracao::CorrigeDataDigitada(m_edDataEvento->Texto(), m_tolv->GetAnoCalendario()))
      m_edDataEvento->SetTexto(*corrigida);
  });
  // textEdited fires on user typing only, not on setText, so binding the name does not reach
  // DeNomeChange.
  connect(m_deNome, &QLineEdit::textEdited, this, [this] {
    if (m_tolv) GuardaErros([&] { DeNomeChange(); });
  });
  connect(m_dblcResponsavel, &QComboBox::activated, this, [this](int linha) {
    if (m_tolv) GuardaErros([&] { DblcResponsavelEscolhe(linha); });
  });
  // Any character other than a digit, '-', '.' or '/' wipes the whole text; a picked row fills a
  // formatted CPF, which passes.
  connect(m_dblcResponsavel, &QComboBox::editTextChanged, this, [this](const QString& texto) {
    if (!m_tolv) return;
    for (QChar c : texto)
      if (!c.isDigit() && c != u'-' && c != u'.' && c != u'/') {
        m_dblcResponsavel->setEditText(QString());
        return;
      }
  });
  // Enter in the e-mail, the last field, goes back to the declarant's name.
  connect(m_deEmail, &TTolvCustomEdit::OnPressEnter, this, [this] { focaNome(); });
  // One filter serves both radios, the event type and the date's inner edit: Enter moves on and
  // Ctrl+B moves back inside the page.
  auto* avanco = new FiltroAvanco(this);
  for (QWidget* w : {static_cast<QWidget*>(m_rbNao), static_cast<QWidget*>(m_rbSim),
                     static_cast<QWidget*>(m_cbTipoEvento), static_cast<QWidget*>(m_edDataEvento->Edit())})
    w->installEventFilter(avanco);
  // In the CPF combo, Escape puts back the stored CPF and drops what was typed; Enter goes to the
  // responsible's name when it can take focus (not while it is read-only for the declarant
  // himself), otherwise to the next child.
  m_dblcResponsavel->installEventFilter(new FiltroAvanco(this, [this](int tecla) {
    if (tecla == Qt::Key_Escape) {
      m_dblcResponsavel->setEditText(cpfResponsavelFormatado());
    } else if (podeFocar(m_deNomeResp)) {
      m_deNomeResp->setFocus(Qt::TabFocusReason);
    } else {
      focusNextChild();
    }
    return true;
  }));

  // The first callback of each registration is the exit check whose result decides whether the
  // focus may leave; the second, when given, runs on entry.
  TRastreadorFoco& rastreador = TRastreadorFoco::instancia();
  // Leaving the whole page refreshes the year's indicators and then lets PodeSair confirm the
  // focused field and store; with no declaration bound the page never holds the focus.
  rastreador.registra(this, [this](QWidget*) {
    if (!m_tolv) return true;
    bool pode = false;
    GuardaErros([&] {
      m_tolv->AtualizaIndicadoresAno();
      pode = PodeSair();
    });
    return pode;
  });
  // An empty declarant name keeps the focus, since DeNomeExit refocuses it and returns false.
  rastreador.registra(m_deNome, [this](QWidget*) {
    bool pode = true;
    if (m_tolv) GuardaErros([&] { pode = DeNomeExit(); });
    return pode;
  });
  rastreador.registra(
      m_edDataEvento, [this](QWidget*) {
        // "Não" to the closing puts the previous date back; the user may still leave.
        if (m_tolv) GuardaErros([&] { EdDataEventoExit(); });
        return true;
      },
      [this](QWidget*) {
        if (m_tolv) GuardaErros([&] { EdDataEventoEnter(); });
      });
  // A CPF that SetNi rejects keeps the focus in the combo with its text selected.
  rastreador.registra(m_dblcResponsavel, [this](QWidget*) {
    bool pode = true;
    if (m_tolv) GuardaErros([&] { pode = DblcResponsavelExit(); });
    return pode;
  });
  // The check comes after DeNomeRespExit has shown its message: with a CPF set and no name, a move
  // to another field of the responsible group (tag 5) is refused, while a move elsewhere is
  // allowed.
  rastreador.registra(m_deNomeResp, [this](QWidget* destino) {
    if (!m_tolv) return true;
    GuardaErros([&] { DeNomeRespExit(); });
    // The empty name was told; the user may still leave the group, to pick another person.
    const bool semNome =
        m_deNomeResp->text().trimmed().isEmpty() && !m_tolv->GetResponsavel().GetNiDigitos().isEmpty();
    return !(semNome && destino && destino->property("tag").toInt() == 5);
  });
  // Leaving the responsible group stores the declaration, rereads the list from the index database
  // and binds the edits again to the current responsible.
  rastreador.registra(m_painelResponsavel, [this](QWidget*) {
    if (!m_tolv || !m_colecao) return true;
    GuardaErros([&] {
      salva();
      abreLista();
      AssociaResponsavel();
    });
    return true;
  });
  // Entering a contact field while the CPF combo is empty sends the focus back to the combo, so
  // the person is keyed first.
  for (TTolvEdit* e : {m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail})
    rastreador.registra(
        e, [](QWidget*) { return true; },
        [this](QWidget*) {
          if (m_tolv && m_dblcResponsavel->currentText().trimmed().isEmpty() && podeFocar(m_dblcResponsavel))
            m_dblcResponsavel->setFocus(Qt::OtherFocusReason);
        });
}

QString TFrInformacoesTolv::SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// The Portuguese month name for 1 to 12 and empty text for anything else; EdDataEventoExit names
// the month in its confirmation with it.
QString TFrInformacoesTolv::NomeMes(int mes) {
  static const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",    "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString();
}

// True only with a declaration bound whose declarant is of type kNiCpf; false while unbound.
bool TFrInformacoesTolv::ehPessoa() const { return m_tolv && m_tolv->GetContribuinte().GetTipo() == kNiCpf; }

QString TFrInformacoesTolv::cpfResponsavelFormatado() const {
  return m_tolv ? m_tolv->GetResponsavel().GetNiFormatado() : QString();
}

// Binds nothing when the context lacks the declaration or the collection; the container is
// optional and is null when it is not a TFrDeclaracao.
void TFrInformacoesTolv::Inicializa(const TContextoPagina& contexto) {
  if (!contexto.declaracao || !contexto.colecaoTolv) return;
  Inicializa(*contexto.declaracao, *contexto.colecaoTolv, qobject_cast<TFrDeclaracao*>(contexto.conteiner));
}

// m_inicializada stays false while the fields are filled, so the handlers that check it (the event
// date and the rectifying warning) do not act on loaded values. The list is read before
// AssociaResponsavel, which enables the popup from it.
void TFrInformacoesTolv::Inicializa(TTolv& declaracao, TColecaoTolv& colecao, TFrDeclaracao* conteiner) {
  m_inicializada = false;
  m_tolv = &declaracao;
  m_colecao = &colecao;
  m_conteiner = conteiner;
  abreLista();
  ajustaLayout();
  m_pnInformacoes->show();
  AssociaDeclarante();
  AssociaResponsavel();

  // A nature code missing from the table leaves the description empty.
  const TNatureza* natureza = m_tolv->GetNaturezas().BuscaNatureza(m_tolv->GetCodigoNatureza());
  m_edtNatureza->setText(natureza ? natureza->GetDescricao() : QString());

  mostraEvento();
  m_dblcResponsavel->setEditText(cpfResponsavelFormatado());
  mostraRetificadora();
  mesmaPessoa();
  m_inicializada = true;
  // The container shows the funds and processes pages from the declaration's flags; OnChange is
  // connected on each Inicializa and disconnected by Finaliza, so the two must alternate or the
  // handler runs twice.
  if (m_conteiner) {
    m_conteiner->MostraFundos(m_tolv->GetInAdmFC() != 0);
    m_conteiner->MostraProcessos(m_tolv->GetInAdvogado() != 0);
    connect(m_conteiner, &TFrDeclaracao::OnChange, this, [this] {
      // Acts only while this page is the container's current page; the focus then goes to the
      // declarant's name unless it is already in one of the fields listed.
      if (!m_tolv || !m_conteiner || m_conteiner->PaginaAtual() != TFrDeclaracao::Informacoes) return;
      // The fields of the responsible persons keep the focus they were given.
      QWidget* foco = QApplication::focusWidget();
      for (QWidget* w : {static_cast<QWidget*>(m_deCpfCnpj), static_cast<QWidget*>(m_deDDD),
                         static_cast<QWidget*>(m_deTelefone), static_cast<QWidget*>(m_deRamal),
                         static_cast<QWidget*>(m_deFax), static_cast<QWidget*>(m_deEmail),
                         static_cast<QWidget*>(m_deNomeResp), static_cast<QWidget*>(m_dblcResponsavel)})
        if (foco && (foco == w || w->isAncestorOf(foco))) return;
      focaNome();
    });
  }
}

void TFrInformacoesTolv::Finaliza() {
  // Nothing is stored when a database failure has been flagged.
  if (m_tolv && m_colecao && !FalhasBanco::Alguma()) {
    // What was typed last goes with the header, also when the declaration closes from a menu.
    QWidget* foco = QApplication::focusWidget();
    // Confirms the focused field's typing into its value before storing, so the last keystrokes
    // are not lost.
    if (foco && isAncestorOf(foco)) ConfirmaControleDados(foco);
    GuardaErros([&] { salva(); });
  }
  if (m_conteiner) disconnect(m_conteiner, &TFrDeclaracao::OnChange, this, nullptr);
  // Unbinding comes before m_tolv is cleared, so no edit keeps a pointer into the declaration.
  for (TTolvEdit* e : {m_deCpfCnpj, m_deNome, m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail,
                       m_deRespNoCnpj, m_deNrRecibo})
    e->AssociaDado(nullptr);
  m_inicializada = false;
  m_tolv = nullptr;
  m_colecao = nullptr;
  m_conteiner = nullptr;
  m_lista.clear();
  // Hiding moves the focus out of the page: its exit checks find no declaration by then.
  m_pnInformacoes->hide();
}

// A person gets CPF labels, the person name limit, the event type, the notarial row and none of
// the funds, depositary, ostensive-partner or Copa rows, and loses the nature and the responsible
// before the CNPJ. A company's rows follow its nature code: 1 or 2 keep only health plan and
// remittance, 3 or 4 add funds and depositary, 5 adds the ostensive partner, and any other code
// shows all but the notarial row.
void TFrInformacoesTolv::ajustaLayout() {
  const bool pessoa = ehPessoa();
  const bool especial = m_tolv->GetSituacaoEspecial() != 0;
  m_lbCpfCgc->setText(pessoa ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
  m_lbNomeRazaoS->setText(pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
  m_deNome->SetLimiteTexto(pessoa ? kLimiteNomePessoa : kLimiteNomeEmpresa);
  m_lbTipoDeclar->setVisible(!pessoa);
  m_edtNatureza->setVisible(!pessoa);
  m_gbResponsavelCnpj->setVisible(!pessoa);
  m_pnTipoEvento->setVisible(pessoa);
  m_pnlEspecial->setVisible(true);
  // The event line shows only when the special situation is nonzero.
  m_pnlDtEvento->setVisible(especial);
  m_lblEspecial->setText(SimNao(especial));

  bool notarial = false, fundos = true, depositario = true, ostensivo = true, copa = true;
  if (pessoa) {
    notarial = true;
    fundos = depositario = ostensivo = copa = false;
  } else {
    switch (m_tolv->GetCodigoNatureza()) {
      case 1:
      case 2:
        fundos = depositario = ostensivo = copa = false;
        break;
      case 3:
      case 4:
        ostensivo = copa = false;
        break;
      case 5:
        copa = false;
        break;
      default:
        break;
    }
  }
  m_pnlServicoNotarial->setVisible(notarial);
  m_pnlPlanoSaude->setVisible(true);
  m_pnlRemessa->setVisible(true);
  m_pnlFC->setVisible(fundos);
  m_pnlDepositario->setVisible(depositario);
  m_pnlSocioOstensivo->setVisible(ostensivo);
  m_pnlCopa->setVisible(copa);
  mostraIndicadores();
}

// Each label reads "Sim" for a nonzero flag; the depositary row shows the same flag that
// Inicializa uses to show the processes page.
void TFrInformacoesTolv::mostraIndicadores() {
  m_lblPlanoSaude->setText(SimNao(m_tolv->GetInPlanoSaude()));
  m_lblServicoNotarial->setText(SimNao(m_tolv->GetInServicoNotarial()));
  m_lblInFC->setText(SimNao(m_tolv->GetInAdmFC()));
  m_lblInDepositario->setText(SimNao(m_tolv->GetInAdvogado()));
  m_lblInRemessa->setText(SimNao(m_tolv->GetInRemessa()));
  m_lblSocioOstensivo->setText(SimNao(m_tolv->GetInOstensivo()));
  m_lblCopa->setText(SimNao(m_tolv->GetInCopa()));
}

// The limits are opened, the picker emptied, then bounded to 1 January to 31 December of the
// calendar year before the stored date is set.
void TFrInformacoesTolv::mostraEvento() {
  const int ano = m_tolv->GetAnoCalendario().toInt();
  m_edDataEvento->SetLimites(QDate(), QDate());
  m_edDataEvento->Limpa();
  m_edDataEvento->SetLimites(QDate(ano, 1, 1), QDate(ano, 12, 31));
  const QString evento = m_tolv->GetDataEvento();
  if (!semData(evento)) {
    // A date outside the calendar year leaves the picker empty.
    m_edDataEvento->SetData(leData(evento));
    m_tolv->SetDataEvento(evento);
  }
  const int tipo = m_tolv->GetTipoEvento();
  // When the index changes, currentIndexChanged reaches CbTipoEventoChange with m_tolv set, so a
  // stored type out of range is written back as 0.
  m_cbTipoEvento->setCurrentIndex(tipo >= 0 && tipo < m_cbTipoEvento->count() ? tipo : 0);
}

// "R" checks "Sim". Any other type checks "Não" and calls RbRetificadoraClick(false) directly,
// because no toggle fires when "Sim" was already unchecked, yet the type "O" and an empty receipt
// must still be set.
void TFrInformacoesTolv::mostraRetificadora() {
  if (m_tolv->GetTipoDeclaracao() == u"R") {
    m_rbSim->setChecked(true);
  } else {
    m_rbNao->setChecked(true);
    RbRetificadoraClick(false);
  }
  pintaRecibo();
}

void TFrInformacoesTolv::pintaRecibo() {
  const bool sim = m_rbSim->isChecked();
  m_deNrRecibo->setEnabled(sim);
  if (sim)
    pintaJanela(m_deNrRecibo);
  else
    ConstrutorPagina::somenteLeitura(m_deNrRecibo);
}

// Only the declarant's fields are bound here; the responsible's are bound by AssociaResponsavel,
// which runs again each time the person changes.
void TFrInformacoesTolv::AssociaDeclarante() {
  if (!m_tolv) return;
  m_deCpfCnpj->AssociaDado(&m_tolv->GetContribuinte());
  m_deNome->AssociaDado(&m_tolv->GetContribuinte().GetNome());
  m_deRespNoCnpj->AssociaDado(&m_tolv->GetRespCnpj());
  m_deNrRecibo->AssociaDado(&m_tolv->GetNrRecibo());
}

void TFrInformacoesTolv::AssociaResponsavel() {
  // The popup is disabled when the list is empty, before the null check, so this holds even
  // unbound.
  m_dblcResponsavel->view()->setEnabled(!m_lista.empty());
  if (!m_tolv) return;
  TResponsavel& r = m_tolv->GetResponsavel();
  // The text is left alone while the combo has the focus, so typing in progress is kept.
  if (!m_dblcResponsavel->hasFocus()) m_dblcResponsavel->setEditText(r.GetNiFormatado());
  m_deNomeResp->AssociaDado(&r.GetNome());
  m_deDDD->AssociaDado(&r.GetFone().GetDDD());
  m_deTelefone->AssociaDado(&r.GetFone().GetNumero());
  m_deRamal->AssociaDado(&r.GetFone().GetRamal());
  m_deFax->AssociaDado(&r.GetFax().GetNumero());
  // The e-mail is marked optional before its edit is bound.
  r.GetEmail().SetOpcional(true);
  m_deEmail->AssociaDado(&r.GetEmail());
}

// Saves the typed text, empties the list and the model, refills them from the index database when
// it is connected and no index failure is flagged, and puts the text back. Signals are blocked so
// clearing and filling reach no handler.
void TFrInformacoesTolv::abreLista() {
  m_lista.clear();
  auto* modelo = static_cast<QStandardItemModel*>(m_dblcResponsavel->model());
  const QString texto = m_dblcResponsavel->currentText();
  {
    const QSignalBlocker bloqueio(m_dblcResponsavel);
    modelo->removeRows(0, modelo->rowCount());
  }
  bd::Conexao* indice = TColecao::GetBancoIndice();
  if (!indice || !indice->conectada() || FalhasBanco::Indice()) return;
  try {
    m_lista = ListaResponsaveis(*indice);
  } catch (const bd::ErroBanco& e) {
    // The list only helps typing: without it the person is keyed by hand.
    MostraTextoErro(e.mensagem(), TipoMensagem::Erro);
    m_lista.clear();
  }
  const QSignalBlocker bloqueio(m_dblcResponsavel);
  for (const LinhaResponsavel& l : m_lista)
    modelo->appendRow({new QStandardItem(l.cpf), new QStandardItem(l.Nome())});
  // No row is selected, so activated fires only on a real pick.
  m_dblcResponsavel->setCurrentIndex(-1);
  m_dblcResponsavel->setEditText(texto);
}

// Matches the first nine digits, the CPF without the check digits that DblcResponsavelEscolhe
// computes, against nrPf: "123.456.789-01" looks up "123456789". Returns the first matching row,
// or -1 for no digits or no match.
int TFrInformacoesTolv::linhaDoCpf(const QString& texto) const {
  const QString base = soDigitos(texto).left(9);
  if (base.isEmpty()) return -1;
  for (size_t i = 0; i < m_lista.size(); ++i)
    if (m_lista[i].nrPf == base) return int(i);
  return -1;
}

// Loads the row's contact data into the declaration's responsible.
void TFrInformacoesTolv::copiaLinha(const LinhaResponsavel& l) { l.linha.CarregaContatos(m_tolv->GetResponsavel()); }

// False for a company declarant or when the responsible has no CPF; otherwise compares the digits
// of both numbers.
bool TFrInformacoesTolv::mesmaPessoaDeclarante() const {
  return ehPessoa() && !m_tolv->GetResponsavel().GetNiDigitos().isEmpty() &&
         m_tolv->GetContribuinte().GetNiDigitos() == m_tolv->GetResponsavel().GetNiDigitos();
}

// When the responsible is the declarant, the responsible's name becomes read-only, leaves the
// focus chain and is kept equal to the declarant's name; otherwise it is editable again.
void TFrInformacoesTolv::mesmaPessoa() {
  const bool mesma = mesmaPessoaDeclarante();
  m_deNomeResp->setReadOnly(mesma);
  m_deNomeResp->setFocusPolicy(mesma ? Qt::NoFocus : Qt::StrongFocus);
  if (mesma) {
    ConstrutorPagina::somenteLeitura(m_deNomeResp);
    const QString nome = m_tolv->GetContribuinte().GetNome().GetValor();
    if (m_tolv->GetResponsavel().GetNome().GetValor() != nome) m_tolv->GetResponsavel().GetNome().SetNomeComErro(nome);
  } else {
    pintaJanela(m_deNomeResp);
  }
}

// False when unbound, when the collection throws a TErro (shown to the user), or when any database
// failure is flagged after storing.
bool TFrInformacoesTolv::salva() {
  if (!m_tolv || !m_colecao) return false;
  try {
    m_colecao->Salva(*m_tolv);
  } catch (const TErro& e) {
    // The header stays in memory; the user learns it is not stored and stays to correct it.
    MostraErro(e);
    return false;
  }
  return !FalhasBanco::Alguma();
}

void TFrInformacoesTolv::focaNome() {
  if (podeFocar(m_deNome)) m_deNome->setFocus(Qt::OtherFocusReason);
}

// Only codes 100 and 101 act, and only with a declaration bound: the focus goes to the declarant's
// name.
void TFrInformacoesTolv::MostraFicha(int codigo) {
  if ((codigo == 100 || codigo == 101) && m_tolv) focaNome();
}

void TFrInformacoesTolv::Entra() {}

// The focused field is confirmed, and the name checked, only when the focus is inside this page
// and not on the object named "tArvore". The result is whether storing succeeded; unbound, it is
// false.
bool TFrInformacoesTolv::PodeSair() {
  QWidget* foco = QApplication::focusWidget();
  if (foco && foco->objectName() != u"tArvore" && isAncestorOf(foco)) {
    if (!ConfirmaControleDados(foco)) return false;
    if (foco == m_deNome && !DeNomeExit()) return false;
  }
  TErroEdit::RetiraErro();
  if (!m_tolv || !m_colecao) return false;
  return salva();
}

// "R" warns only once initialised, so loading a rectifying declaration is silent; "O" empties the
// receipt in the declaration and in the field. Either way the receipt's look and the year's
// indicators follow.
void TFrInformacoesTolv::RbRetificadoraClick(bool sim) {
  if (sim) {
    m_tolv->SetTipoDeclaracao(QStringLiteral("R"));
    if (m_inicializada)
      MostraTextoErro(
          TErro::FormataMensagem(ehPessoa() ? Mensagens::kRetificadoraPessoa : Mensagens::kRetificadoraEmpresa, {}),
          TipoMensagem::Aviso);
  } else {
    m_tolv->SetTipoDeclaracao(QStringLiteral("O"));
    m_tolv->GetNrRecibo().SetValor(QString());
    m_deNrRecibo->clear();
  }
  pintaRecibo();
  m_tolv->AtualizaIndicadoresAno();
}

// -1, no selection, is ignored.
void TFrInformacoesTolv::CbTipoEventoChange(int indice) {
  if (indice >= 0) m_tolv->SetTipoEvento(uint8_t(indice));
}

void TFrInformacoesTolv::EdDataEventoEnter() {
  // The date itself: "Não" to the closing puts back what the user saw.
  const QString evento = m_tolv->GetDataEvento();
  // An empty or absent date is remembered as kSemData so that it is written back in that form.
  m_dataLembrada = semData(evento) ? kSemData : evento;
}

// Each change writes the date at once; an invalid or empty date writes kSemData.
void TFrInformacoesTolv::EdDataEventoChange() {
  const QDate data = m_edDataEvento->Data();
  m_tolv->SetDataEvento(data.isValid() ? data.toString(kFormatoData) : kSemData);
}

// No valid date: the remembered date returns and the field may be left. A December date applies
// directly; any other month asks to exclude the later months, naming the month (March gives
// "março"), and only "Sim" applies. A refusal or a failed apply restores the remembered date and
// returns false.
bool TFrInformacoesTolv::EdDataEventoExit() {
  const QDate data = m_edDataEvento->Data();
  if (!data.isValid()) {
    // An event keeps its date: the one the field had on entry comes back.
    m_tolv->SetDataEvento(m_dataLembrada);
    // Signals are blocked so restoring the picker does not fire Mudou and write the date again.
    const QSignalBlocker bloqueio(m_edDataEvento);
    m_edDataEvento->SetData(semData(m_dataLembrada) ? QDate() : leData(m_dataLembrada));
    return true;
  }
  const QString texto = data.toString(kFormatoData);
  const int mes = data.month();
  bool aplica = mes == 12;
  if (!aplica)
    aplica = MostraTextoErro(TErro::FormataMensagem(Mensagens::kExcluiMesesPosteriores, NomeMes(mes)),
                             TipoMensagem::Confirmacao) == ResultadoMensagem::Sim;
  if (aplica) aplica = aplicaEncerramento(data);
  if (!aplica) {
    m_tolv->SetDataEvento(m_dataLembrada);
    const QSignalBlocker bloqueio(m_edDataEvento);
    m_edDataEvento->SetData(semData(m_dataLembrada) ? QDate() : leData(m_dataLembrada));
    return false;
  }
  // The applied date becomes the one restored next time.
  m_dataLembrada = texto;
  return true;
}

// Writes the date, then stores with the closing under a wait cursor and reloads the container's
// editors; without a collection it only writes the date. A TErro or a flagged database failure
// returns false, and the caller then restores the old date.
bool TFrInformacoesTolv::aplicaEncerramento(const QDate& data) {
  m_tolv->SetDataEvento(data.toString(kFormatoData));
  if (!m_colecao) return true;
  {
    CursorEspera espera;
    try {
      m_colecao->SalvaComEncerramento(*m_tolv, data);
    } catch (const TErro& e) {
      MostraErro(e);
      return false;
    }
    if (FalhasBanco::Alguma()) return false;
  }
  // Runs after the wait cursor's scope has ended.
  if (m_conteiner) m_conteiner->RecarregaEditores();
  return true;
}

// While the responsible is the declarant, the read-only responsible name mirrors each keystroke of
// the declarant's name.
void TFrInformacoesTolv::DeNomeChange() {
  if (mesmaPessoaDeclarante()) m_deNomeResp->setText(m_deNome->text());
}

// The title is refreshed with the number and the stored name on every exit, even an empty one. An
// empty name records and shows the error and keeps the focus; otherwise a responsible who is the
// declarant gets the same name.
bool TFrInformacoesTolv::DeNomeExit() {
  TContribuinte& declarante = m_tolv->GetContribuinte();
  AtualizaTitulo(declarante.GetNiFormatado() + QStringLiteral(" - ") + declarante.GetNome().GetValor());
  if (m_deNome->text().trimmed().isEmpty()) {
    const uint16_t codigo = ehPessoa() ? Mensagens::kNomeInvalido : Mensagens::kNomeEmpresarialInvalido;
    TErroEdit::GuardaErro(codigo);
    MostraErro(EContribuinteInvalido(codigo));
    m_deNome->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (mesmaPessoaDeclarante() && m_tolv->GetResponsavel().GetNome().GetValor() != declarante.GetNome().GetValor())
    m_tolv->GetResponsavel().GetNome().SetNomeComErro(declarante.GetNome().GetValor());
  return true;
}

// Rows out of range are ignored. The row is copied because abreLista clears m_lista below. A CPF
// other than the stored one sets the number from nrPf plus its computed check digits and loads the
// row's contacts; picking the same CPF keeps the contacts already typed.
void TFrInformacoesTolv::DblcResponsavelEscolhe(int linha) {
  if (linha < 0 || linha >= int(m_lista.size())) return;
  const LinhaResponsavel escolhida = m_lista[size_t(linha)];
  m_dblcResponsavel->setEditText(escolhida.cpf);
  TResponsavel& r = m_tolv->GetResponsavel();
  if (escolhida.cpf != r.GetNiFormatado()) {
    r.SetNi(escolhida.nrPf + TCpf::CalculaDVCpf(escolhida.nrPf));
    copiaLinha(escolhida);
  }
  salva();
  abreLista();
  AssociaResponsavel();
  mesmaPessoa();
}

// Empty text clears the responsible and its contacts. Changed text is looked up before SetNi; a
// rejected number shows the error and keeps the focus. An accepted one shows the formatted CPF
// with signals blocked, loads the row's contacts or empties them for a person not in the list, and
// stores. Unchanged text only reapplies mesmaPessoa.
bool TFrInformacoesTolv::DblcResponsavelExit() {
  TResponsavel& r = m_tolv->GetResponsavel();
  const QString texto = m_dblcResponsavel->currentText().trimmed();
  if (texto.isEmpty()) {
    r.LimpaTudo();
    limpaContato(r);
    mesmaPessoa();
    return true;
  }
  if (texto != r.GetNiFormatado()) {
    const int linha = linhaDoCpf(texto);
    try {
      r.SetNi(soDigitos(texto));
    } catch (const EContribuinteInvalido& e) {
      MostraErro(e);
      m_dblcResponsavel->setFocus(Qt::OtherFocusReason);
      m_dblcResponsavel->lineEdit()->selectAll();
      return false;
    }
    {
      const QSignalBlocker bloqueio(m_dblcResponsavel);
      m_dblcResponsavel->setEditText(r.GetNiFormatado());
    }
    if (linha >= 0) {
      copiaLinha(m_lista[size_t(linha)]);
    } else {
      limpaContato(r);
    }
    salva();
  }
  mesmaPessoa();
  // A responsible who is the declarant and has no name takes the declarant's.
  if (mesmaPessoaDeclarante() && r.GetNome().GetValor().isEmpty())
    r.GetNome().SetNomeComErro(m_tolv->GetContribuinte().GetNome().GetValor());
  return true;
}

// When the responsible is the declarant, a non-empty edited name is copied to the declarant. An
// empty name with a CPF set is then reported, but the field is not refocused; the tracker's check
// decides where the focus may go.
void TFrInformacoesTolv::DeNomeRespExit() {
  TResponsavel& r = m_tolv->GetResponsavel();
  const QString nome = r.GetNome().GetValor();
  if (mesmaPessoaDeclarante() && !nome.isEmpty() && nome != m_tolv->GetContribuinte().GetNome().GetValor())
    m_tolv->GetContribuinte().GetNome().SetValor(nome);
  if (m_deNomeResp->text().trimmed().isEmpty() && !r.GetNiDigitos().isEmpty())
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kNomeNaoInformado, {}), TipoMensagem::Erro);
}
