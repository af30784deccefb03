#include "relatorios/ImpressaoComprovantes.h"

#include <QFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/comprovantes/TQuadroRRA.h"
#include "nucleo/comprovantes/TRendimentoMensalPJ.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TNatureza.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/MonetarioTotal.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/TextosRelatorio.h"

using relatorio::Banda;
using relatorio::ItemBanda;

namespace {

const QString kNaoImprimiu = QStringLiteral("Não foi possível imprimir os comprovantes de rendimentos.");
const QString kVazio =
    QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou somente existem rendimentos financeiros.");
const std::array<const char*, 12> kMeses = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                            "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
// The printable width: 215.9 mm less 12 mm and 9 mm of margins, in 1/96 inch.
constexpr qreal kLargura = (215.9 - 21.0) / 25.4 * 96.0;

// Each made once and shared by the texts in it: the pages tell a shared font from the others at once.
QFont Arial(int pontos, bool negrito = false, bool italico = false) {
  struct Feita {
    int pontos;
    bool negrito, italico;
    QFont fonte;
  };
  // Kept to the end: a font must not outlive the application's font caches.
  thread_local auto* const feitas = new std::vector<Feita>();
  for (const Feita& f : *feitas)
    if (f.pontos == pontos && f.negrito == negrito && f.italico == italico) return f.fonte;
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setItalic(italico);
  feitas->push_back({pontos, negrito, italico, f});
  return f;
}

// The run's steps that read the declaration: a refusal of the database says what could not be done.
template <class F>
auto NomeiaFalha(F&& passo) {
  try {
    return passo();
  } catch (const bd::ErroBanco& e) {
    throw EOperacaoFalhou(kNaoImprimiu, e.mensagem());
  }
}

bool GravaNoDisco(ArquivoTexto& lista, const QString& linha) { return GravaLinha(lista, linha) && lista.descarrega(); }

TFoImprComprovante::GravacaoLista& GravacaoInstalada() {
  static TFoImprComprovante::GravacaoLista gravacao = GravaNoDisco;
  return gravacao;
}

// An amount as a box prints it ("0,00" when it has no text). A box prints the same field statement
// after statement, mostly the same zero: the text of the last amount is kept, not formatted again.
class Dinheiro {
 public:
  QString operator()(const TMonetario& m) {
    const Valor valor = m.GetValorMonetario();
    if (m_texto.isNull() || &m != m_campo || typeid(m) != *m_tipo || valor != m_valor ||
        m.GetUmaDecimal() != m_umaDecimal) {
      const QString texto = m.GetFormatado();
      m_texto = texto.isEmpty() ? QStringLiteral("0,00") : texto;
      m_campo = &m;
      m_tipo = &typeid(m);
      m_valor = valor;
      m_umaDecimal = m.GetUmaDecimal();
    }
    return m_texto;
  }

 private:
  QString m_texto;
  const TMonetario* m_campo = nullptr;
  const std::type_info* m_tipo = nullptr;
  Valor m_valor;
  bool m_umaDecimal = false;
};

// The page header's height: a person's holds the notice.
constexpr qreal kCabecalhoPessoa = 114;
constexpr qreal kCabecalhoEmpresa = 75;
// The complementary information's box: its frame starts under its title; the text's box is as
// tall as its lines, kMinimoInformacoes at least, inside a frame kFolgaInformacoes taller; the band
// ends kFimInformacoes under the frame. A piece on a later page says so under the title.
constexpr qreal kTopoInformacoes = 17;
constexpr qreal kMinimoInformacoes = 48;
constexpr qreal kFolgaInformacoes = 8;
constexpr qreal kFimInformacoes = 2;
constexpr qreal kContinuacaoInformacoes = 12;

// The complementary information's font, in pixels of the page (1/96 inch), on paper as on the screen.
const QFont& CourierInformacoes() {
  thread_local auto* const courier = [] {
    auto* f = new QFont(QStringLiteral("Courier New"));
    f->setPixelSize(11);
    return f;
  }();
  return *courier;
}

// A box's title, over its frame.
void TituloQuadro(Banda& b, const QString& texto) {
  b.setFonte(Arial(8, true));
  b.texto({0, 0, kLargura, 14}, texto);
}

// A line of a box: its caption, wrapped when long, and its amount on the right.
void ValorQuadro(Banda& b, qreal y, const QString& legenda, std::function<QString()> v, qreal altura = 14) {
  b.setFonte(Arial(7));
  auto& item = b.texto({4, y, 560, altura}, legenda);
  item.quebraLinha = true;
  b.campo({570, y, kLargura - 574, 14}, std::move(v), Qt::AlignRight | Qt::AlignVCenter);
}

// A line of a name in its box, fitted for the statement being printed: in 8 points, smaller down
// to a legible size, or wrapped (inside a word too) and its box as tall as its lines, what stands
// under it moved down and the frame around it stretched.
ItemBanda& CaixaDeNome(ItemBanda& item) {
  item.fonte = Arial(8);
  item.encolheAte = BlocosRelatorio::kMenorTexto;
  item.estica = true;
  return item;
}

// The form cuts a name in boxes 1 and 2: its first 75 characters on the first line, the rest (a
// name holds 150) on a second one printed only when there is one. With it the form gives the frame
// and the band heights of its own, which are not one line's growth, so they are the form's numbers.
constexpr qsizetype kPrimeiraLinhaNome = 75;
constexpr qsizetype kSegundaLinhaNome = 80;
QString LinhaDoNome(const QString& nome, bool segunda) {
  return segunda ? nome.mid(kPrimeiraLinhaNome, kSegundaLinhaNome) : nome.left(kPrimeiraLinhaNome);
}
struct AlturasDoNome {
  qreal moldura, banda;
};
// Indexed by whether the second line prints.
constexpr AlturasDoNome kQuadro1[] = {{38, 55}, {58, 75}};
constexpr AlturasDoNome kQuadro2Empresa[] = {{30, 55}, {53, 76}};

}  // namespace

QString MesesRra(TQuadroRRA& bloco) {
  const Valor meses = bloco.GetQuantidadeMeses().GetValorMonetario();
  if (meses > Valor::deDezMilesimos(9'999'000)) return QStringLiteral("999,9");
  const qint64 decimos = meses.dezMilesimos() / 1000;
  return QString::number(decimos / 10) + u',' + QString::number(decimos % 10);
}

TFoImprComprovante::GravacaoLista TFoImprComprovante::DefineGravacaoLista(GravacaoLista gravacao) {
  GravacaoLista anterior = std::move(GravacaoInstalada());
  GravacaoInstalada() = gravacao ? std::move(gravacao) : GravacaoLista(GravaNoDisco);
  return anterior;
}

TFoImprComprovante::TFoImprComprovante(TTolv& tolv)
    : m_tolv(tolv), m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  m_relatorio->definePagina(QPageSize(QSizeF(215.9, 279.4), QPageSize::Millimeter), QPageLayout::Portrait,
                            QMarginsF(12, 10, 9, 10));
  m_relatorio->setTituloDocumento(QStringLiteral("Comprovante de rendimentos"));
  m_relatorio->setLotePaginas(kLotePaginas);
  Monta();
}

TFoImprComprovante::~TFoImprComprovante() { DesligaLeituraOrdenada(); }

void TFoImprComprovante::DesligaLeituraOrdenada() noexcept {
  if (!std::exchange(m_emOrdem, false)) return;
  try {
    m_tolv.GetColecaoComprovante().SetLeituraOrdenada(false);
  } catch (const EFalhaBanco& falha) {
    // Only a collection made again can fail here: the program's handler takes it as a raised one.
    AvisaFalhaBanco(falha);
  } catch (const bd::ErroBanco&) {
    // Letting go of queries asks nothing of the database; the collection that could not be made
    // again reads nothing in order, and the failure that stopped the run is the one told.
  }
}

QString TFoImprComprovante::ArquivoNaoImpressos() { return DiretorioDados() + QStringLiteral("/ErroImp/ImprComp.err"); }

QString TFoImprComprovante::TituloQuadro3() const {
  return m_passeIn4 ? QStringLiteral("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES")
                    : QStringLiteral("3. RENDIMENTO E IMPOSTO RETIDO NA FONTE");
}

bool TFoImprComprovante::EhPessoa() const { return m_atual && m_atual == m_pf.get(); }
QString TFoImprComprovante::Ni() const { return m_beneficiario->GetNiFormatado(); }
QString TFoImprComprovante::Nome() const { return m_beneficiario->GetNome().GetValor(); }

void TFoImprComprovante::Inicia(const QString& beneficiario) {
  NomeiaFalha([&] { IniciaLeitura(beneficiario); });
  m_arquivo = std::make_unique<ArquivoTexto>();
  // Declining the retry goes on without the list; its end says so.
  if (!CriaArquivoTexto(*m_arquivo, ArquivoNaoImpressos(), &m_pastaSubstituida)) m_falhaLista = true;
  m_naoImpressos = 0;
  m_ordem = m_ordemListada = 0;
  m_impresso = false;
}

void TFoImprComprovante::IniciaLeitura(const QString& beneficiario) {
  m_beneficiario = std::make_unique<TBeneficiarioTolv>(&m_tolv);
  TColecaoBeneficiario& colecao = m_tolv.GetColecaoBeneficiario();
  colecao.SetOrdem(TColecaoBeneficiario::kPorNumero);
  colecao.SetModoLista(false);
  m_unico = !beneficiario.trimmed().isEmpty();
  if (m_unico) {
    // Raises the number's validation error: nothing is printed for a wrong number.
    m_beneficiario->SetNi(beneficiario);
    // One known only from the accumulated-income section has no line to bring its name.
    if (!colecao.Busca(*m_beneficiario) || m_beneficiario->GetNome().GetValor().isEmpty())
      m_beneficiario->GetNome().SetValor(colecao.NomeRegistrado(m_beneficiario->GetTipo(), m_beneficiario->GetBase()));
  }
  m_primeiro = m_unico ? m_beneficiario->GetNiDigitos() : QString();
  // The walk goes in number order: each table is read once, beside it, not once per beneficiary.
  TColecaoComprovante& comprovantes = m_tolv.GetColecaoComprovante();
  // Turned off at the end however far it got.
  m_emOrdem = true;
  comprovantes.SetLeituraOrdenada(!m_unico);
}

bool TFoImprComprovante::Termina() {
  // A list known to be incomplete is dropped unclosed: the one an earlier run wrote stays whole.
  if (m_arquivo && m_arquivo->aberto() && !m_falhaLista && !m_arquivo->fecha()) m_falhaLista = true;
  // The system's reason (a full disk) says what to mend.
  if (m_motivoFalha.isEmpty() && m_arquivo) m_motivoFalha = m_arquivo->erro();
  m_arquivo.reset();
  DesligaLeituraOrdenada();
  return !m_falhaLista;
}

QString TFoImprComprovante::FalhaLista() const {
  if (!m_falhaLista || m_naoImpressos == 0) return {};
  return QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoNaoImpressos() +
         (m_motivoFalha.isEmpty() ? QString() : QStringLiteral(" (") + m_motivoFalha + u')') +
         QStringLiteral(". A relação de comprovantes não impressos está incompleta.");
}

void TFoImprComprovante::MontaComprovante() {
  if (m_beneficiario->GetTipo() == kNiCpf) {
    if (!m_pf) m_pf = std::make_unique<TComprovantePF>(*m_beneficiario);
    m_atual = m_pf.get();
  } else {
    if (!m_pj) m_pj = std::make_unique<TComprovantePJ>(*m_beneficiario);
    m_atual = m_pj.get();
  }
  m_linhaPJ = 0;
  m_linhasImpressas = 0;
  m_atual->Limpar();
  m_tolv.GetColecaoComprovante().CarregaComprovante(*m_atual);
  if (m_atual == m_pj.get() && m_pj->GetTemIn4() && !m_pj->GetTemNaoIn4()) m_passeIn4 = true;
  m_atual->SetModificado(false);
}

bool TFoImprComprovante::TemValores() {
  TQuadroRendTributaveis& q3 = m_pf->GetQuadro3();
  TQuadroRendIsentos& q4 = m_pf->GetQuadro4();
  TQuadroTribExclusiva& q5 = m_pf->GetQuadro5();
  Valor soma;
  for (int linha = 1; linha <= 5; ++linha) soma += q3.GetTotal(linha).GetValorMonetario();
  for (TMonetario* m : {static_cast<TMonetario*>(&q4.GetLinha01()), &q4.GetLinha02(), &q4.GetLinha03(), &q4.GetLinha04(),
                        &q4.GetLinha05(), &q4.GetLinha06(), &q4.GetSomaAbono(), &q4.GetSomaBolsa(), &q4.GetSomaCopa(),
                        &q4.GetSomaOutros(), &q5.GetLinha01(), static_cast<TMonetario*>(&q5.GetTotalLinha02())})
    soma += m->GetValorMonetario();
  // Amounts of either sign may cancel out: zero means nothing to tell the beneficiary.
  return !soma.ehZero();
}

void TFoImprComprovante::Registra(const TComprovante& comprovante) {
  Q_UNUSED(comprovante);
  ++m_naoImpressos;
  if (!m_arquivo || !m_arquivo->aberto()) {
    m_falhaLista = true;
    return;
  }
  // The list is lost from its first failed line: the file keeps none of this run.
  if (m_falhaLista) return;
  if (GravacaoInstalada()(*m_arquivo, Ni() + u';' + Nome())) return;
  m_falhaLista = true;
  m_motivoFalha = m_arquivo->erro();
  // Told while the statements print, when it happens.
  if (!m_comAvisos) return;
  m_falhaAvisada = true;
  m_avisos.Exibe(FalhaLista(), TipoAviso::Erro);
}

bool TFoImprComprovante::ProximoComprovante() {
  if (!m_primeiroDoLote && m_atual == m_pj.get() && m_pj && !m_passeIn4 && m_pj->GetTemIn4()) {
    m_passeIn4 = true;
    m_linhaPJ = 0;
    m_linhasImpressas = 0;
    return true;
  }
  m_passeIn4 = false;
  TColecaoBeneficiario& colecao = m_tolv.GetColecaoBeneficiario();
  while (!m_fim) {
    m_blocoRra = 0;
    if (m_primeiroDoLote) {
      m_primeiroDoLote = false;
      if (!m_unico) colecao.PrimeiroEmOrdem(*m_beneficiario);
      if (!m_unico && m_beneficiario->GetNiDigitos().isEmpty()) break;
    } else if (m_unico) {
      break;
    } else {
      const QString antes = m_beneficiario->GetNiDigitos();
      colecao.ProximoEmOrdem(*m_beneficiario);
      if (m_beneficiario->GetNiDigitos().isEmpty() || m_beneficiario->GetNiDigitos() == antes) break;
    }
    ++m_ordem;
    MontaComprovante();
    const bool pessoa = EhPessoa();
    if (!m_atual->TemRendimentos() && !(pessoa && m_pf->TemRra())) continue;
    const bool imprime = pessoa ? (TemValores() || m_pf->TemRra()) : m_atual->PodeImprimir();
    if (imprime) {
      m_impresso = true;
      return true;
    }
    // A walk again over a part already walked (the preview printing what it shows) lists nothing.
    if (m_ordem > m_ordemListada) {
      m_ordemListada = m_ordem;
      Registra(*m_atual);
    }
  }
  m_fim = true;
  return false;
}

QStringList TFoImprComprovante::TextoComplementar(std::vector<std::pair<qsizetype, qsizetype>>* dependentes) {
  QStringList linhas;
  const auto adiciona = [&linhas](const TTexto& texto) {
    if (!texto.GetValor().isEmpty()) linhas << texto.GetValor().split(QStringLiteral("\r\n"));
  };
  // A company with IN4 rows types its text under the IN4 title: it belongs to that statement.
  const bool textoDoIn4 = !EhPessoa() && m_pj && m_pj->GetTemIn4();
  if (m_passeIn4) {
    adiciona(m_atual->GetInfoComplementar());
    adiciona(m_atual->GetInfoComplementarIn4());
    return linhas;
  }
  if (!textoDoIn4) adiciona(m_atual->GetInfoComplementar());
  if (EhPessoa()) {
    m_pf->AdicionaInfoIsentosOutros(linhas);
    m_pf->AdicionaInfoRendimentos(linhas);
    m_pf->AdicionaInfoSubJudice(linhas);
    m_pf->AdicionaInfoPlanosSaude(linhas, dependentes);
    m_pf->AdicionaInfoPrevidencia(linhas);
    m_pf->AdicionaInfoPlr(linhas);
  }
  return linhas;
}

void TFoImprComprovante::Monta() {
  relatorio::Relatorio& r = *m_relatorio;
  r.setImprimeSeVazio(false);
  // The page heading depends on the statement: the first is fetched before the first page opens.
  r.aoIniciar = [this] {
    m_primeiroDoLote = true;
    m_fim = false;
    m_passeIn4 = false;
    m_atual = nullptr;
    m_ordem = 0;
    if (m_unico) m_beneficiario->SetNiComErro(m_primeiro);
    m_haMais = NomeiaFalha([this] { return ProximoComprovante(); });
    m_buscado = true;
    m_rodapeNovo = {1, QString()};
    m_rodapePendente = true;
  };
  r.proximoRegistro = [this] {
    if (m_buscado) {
      m_buscado = false;
      return m_haMais;
    }
    if (!NomeiaFalha([this] { return ProximoComprovante(); })) return false;
    m_rodapeNovo = {0, Ni() + u' ' + Nome()};
    m_rodapePendente = true;
    return true;
  };
  MontaCabecalho();
  MontaQuadros();
  MontaRodape();
}

void TFoImprComprovante::MontaCabecalho() {
  Banda& cab = m_relatorio->cabecalhoPagina();
  cab.setAltura(kCabecalhoEmpresa);
  cab.antesDeImprimir = [this, &cab] {
    if (m_rodapePendente) {
      m_rodape = m_rodapeNovo;
      m_rodape.inicio = m_relatorio->numeroPagina();
      if (m_rodapeNovo.beneficiario.isEmpty()) m_rodape.beneficiario = Ni() + u' ' + Nome();
      m_rodapePendente = false;
      AjustaRodape();
    }
    cab.setAltura(EhPessoa() ? kCabecalhoPessoa : kCabecalhoEmpresa);
    m_quadroAviso->visivel = EhPessoa();
    m_brenvald->fonte.setBold(!EhPessoa());
    return m_atual != nullptr;
  };
  const QImage logo = LogoRelatorio();
  cab.retangulo({0, 0, kLargura, 70});
  if (!logo.isNull()) cab.imagem({4, 4, 50, 50}, logo);
  cab.setFonte(Arial(9, true));
  cab.texto({60, 4, 260, 14}, QStringLiteral("Vantor"));
  cab.setFonte(Arial(8));
  cab.setFonte(Arial(8, true));
  m_brenvald = &cab.texto({60, 18, 260, 14}, QStringLiteral("Brenvald"));
  cab.setFonte(Arial(8));
  cab.campo({60, 32, 260, 14}, [this] { return EhPessoa() ? QStringLiteral("Imposto sobre a Renda da Pessoa Física") : QString(); });
  cab.campo({60, 46, 260, 14}, [this] { return EhPessoa() ? QStringLiteral("Exercício de 2014") : QString(); });
  cab.setFonte(Arial(9, true));
  const auto titulo = [this](int linha) -> QString {
    if (m_passeIn4) {
      const int natureza = m_tolv.GetNatureza() ? m_tolv.GetNatureza()->GetCodigo() : 0;
      const bool admFc = m_tolv.GetInAdmFC() == 1;
      if (natureza == 0 || (natureza == 3 && admFc))
        return linha == 0 ? QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,")
                          : linha == 1 ? QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 30)") : QString();
      if (natureza == 2)
        return linha == 0 ? QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,")
                          : linha == 1 ? QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 33)") : QString();
      return linha == 0 ? QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE IR")
                        : linha == 1 ? QStringLiteral("CSLL, Cofins e PIS/Pasep (Lei nº 9.430, de 1996, art. 64)") : QString();
    }
    if (EhPessoa())
      return linha == 0 ? QStringLiteral("Comprovante de Rendimentos Pagos e de")
                        : linha == 1 ? QStringLiteral("Imposto sobre a Renda Retido na Fonte") : QString();
    return linha == 0   ? QStringLiteral("COMPROVANTE ANUAL DE RENDIMENTOS PAGOS OU")
           : linha == 1 ? QStringLiteral(" CREDITADOS E DE RETENÇÃO DE")
                        : QStringLiteral("IMPOSTO DE RENDA NA FONTE - PESSOA JURÍDICA");
  };
  for (int i = 0; i < 3; ++i)
    cab.campo({330, 4 + 13.0 * i, kLargura - 334, 13}, [titulo, i] { return titulo(i); }, Qt::AlignCenter);
  cab.setFonte(Arial(9, true, true));
  cab.campo({330, 46, kLargura - 334, 14},
            [this] { return QStringLiteral("Ano-calendário de ") + m_tolv.GetAnoCalendario(); }, Qt::AlignCenter);
  cab.setFonte(Arial(8, true));
  ItemBanda& moldura = cab.retangulo({0, 76, kLargura, 34});
  auto& aviso = cab.campo({4, 78, kLargura - 8, 30}, [this] {
    return EhPessoa() ? QStringLiteral("Verifique as condições e o prazo para a apresentação da ZEFRO relativa a este "
                                       "ano-calendário no sítio da Brenvald na Internet, no endereço <www.brenvald.gov>.")
                      : QString();
  });
  aviso.quebraLinha = true;
  // Only a person's heading is tall enough for the notice.
  m_quadroAviso = &moldura;

  // The continuation of the company tables on a new page, while rows of the table were printed
  // and some remain. Both hang from the page header: it prints its own children only.
  const auto continua = [this](bool in4) {
    return m_atual == m_pj.get() && m_pj && m_passeIn4 == in4 && m_linhasImpressas > 0 &&
           m_linhaPJ < m_pj->GetQuantidadeLinhas();
  };
  // The columns' titles: month, code, description (the ordinary table's), income, tax.
  const auto continuacao = [&cab, continua](bool in4, const QString& titulo, const std::array<QString, 5>& colunas) {
    Banda& b = cab.adicionaFilha(32);
    b.antesDeImprimir = [continua, in4] { return continua(in4); };
    b.setFonte(Arial(8, true));
    b.texto({0, 2, kLargura, 14}, titulo);
    b.setFonte(Arial(7, true));
    b.texto({0, 17, 104, 14}, colunas[0]);
    b.texto({106, 17, 118, 14}, colunas[1]);
    if (!colunas[2].isEmpty()) b.texto({225, 17, 260, 14}, colunas[2]);
    b.texto({490, 17, 120, 14}, colunas[3], Qt::AlignRight | Qt::AlignVCenter);
    b.texto({612, 17, kLargura - 612, 14}, colunas[4], Qt::AlignRight | Qt::AlignVCenter);
  };
  continuacao(false, QStringLiteral("3. RENDIMENTO E IMPOSTO RETIDO NA FONTE (Continuação)"),
              {QStringLiteral("Mês"), QStringLiteral("Código de retenção"), QStringLiteral("Descrição do rendimento"),
               QStringLiteral("Rendimento (R$)"), QStringLiteral("Imposto retido (R$)")});
  continuacao(true, QStringLiteral("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES (Continuação)"),
              {QStringLiteral("MÊS DO PAGAMENTO "), QStringLiteral("CÓDIGO DA RETENÇÃO"), QString(),
               QStringLiteral("VALOR PAGO"), QStringLiteral("VALOR RETIDO")});
}

void TFoImprComprovante::MontaQuadros() {
  Banda& fonte = MontaFontePagadora();
  MontaQuadrosPessoa(fonte);
  MontaQuadroEmpresa(fonte);
  MontaBlocosRra();
  MontaLinhasEmpresa();
  MontaInformacoes();
}

// Box 1: the paying source; the boxes of each kind of statement hang from it.
Banda& TFoImprComprovante::MontaFontePagadora() {
  Banda& q1 = m_relatorio->detalhe();
  q1.setNovaPagina(true);
  q1.setAltura(55);
  q1.setFonte(Arial(8, true));
  q1.campo({0, 0, kLargura, 14}, [this] {
    if (!EhPessoa()) return QStringLiteral("1. FONTE PAGADORA");
    return m_tolv.GetContribuinte().GetNiFormatado().size() == 14 ? QStringLiteral("1. Fonte Pagadora Pessoa Física")
                                                                   : QStringLiteral("1. Fonte Pagadora Pessoa Jurídica");
  });
  ItemBanda& quadro1 = q1.retangulo({0, 15, kLargura, 38});
  q1.setFonte(Arial(7));
  q1.campo({4, 16, 500, 10}, [this] {
    if (m_passeIn4) return QStringLiteral("Nome");
    return EhPessoa() && m_tolv.GetContribuinte().GetNiFormatado().size() == 14 ? QStringLiteral("Nome completo")
                                                                                 : QStringLiteral("Nome empresarial");
  });
  q1.campo({560, 16, 170, 10}, [this] {
    return EhPessoa() && m_tolv.GetContribuinte().GetNiFormatado().size() == 14 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
  });
  q1.setFonte(Arial(8));
  CaixaDeNome(q1.campo({4, 27, 550, 12}, [this] { return LinhaDoNome(m_tolv.GetContribuinte().GetNome().GetValor(), false); }));
  CaixaDeNome(q1.campo({4, 39, 550, 12}, [this] { return LinhaDoNome(m_tolv.GetContribuinte().GetNome().GetValor(), true); }));
  q1.campo({560, 27, 170, 12}, [this] { return m_tolv.GetContribuinte().GetNiFormatado(); });
  quadro1.estica = true;
  q1.antesDeImprimir = [this, &q1, &quadro1] {
    if (!m_atual) return false;
    const AlturasDoNome& alturas = kQuadro1[!LinhaDoNome(m_tolv.GetContribuinte().GetNome().GetValor(), true).isEmpty()];
    quadro1.area.setHeight(alturas.moldura);
    q1.setAltura(alturas.banda);
    return true;
  };
  return q1;
}

// Boxes 2 to 5 of a person and the title of box 6.
void TFoImprComprovante::MontaQuadrosPessoa(Banda& q1) {
  // Box 2 of a person.
  Banda& pf2 = q1.adicionaFilha(62);
  pf2.antesDeImprimir = [this] { return EhPessoa(); };
  TituloQuadro(pf2, QStringLiteral("2. Pessoa Física Beneficiária dos Rendimentos"));
  pf2.retangulo({0, 15, kLargura, 46}).estica = true;
  pf2.setFonte(Arial(7));
  pf2.texto({4, 16, 120, 10}, QStringLiteral("CPF"));
  pf2.texto({130, 16, 500, 10}, QStringLiteral("Nome completo"));
  pf2.texto({4, 38, 300, 10}, QStringLiteral("Natureza do rendimento")).desce = true;
  pf2.setFonte(Arial(8));
  pf2.campo({4, 26, 120, 12}, [this] { return Ni(); });
  CaixaDeNome(pf2.campo({130, 26, 600, 12}, [this] { return Nome(); }));
  pf2.campo({4, 47, 720, 13}, [this] {
       const QString natureza = m_pf->GetNatureza().GetValor();
       return natureza.isEmpty() ? QStringLiteral("Rendimentos recebidos acumuladamente") : natureza;
     }).desce = true;
  BlocosRelatorio::AjustaTextos(pf2, 5);

  // Box 3.
  Banda& pf3 = pf2.adicionaFilha(92);
  TituloQuadro(pf3, QStringLiteral("3. Rendimentos Tributáveis, Deduções e Imposto sobre a Renda Retido na Fonte"));
  pf3.setFonte(Arial(7, true));
  pf3.texto({570, 0, kLargura - 574, 14}, QStringLiteral("Valores em reais"), Qt::AlignRight | Qt::AlignVCenter);
  pf3.setAltura(102);
  pf3.retangulo({0, 15, kLargura, 86});
  const std::array<QString, 5> linhas3 = {
      QStringLiteral("1. Total dos rendimentos (inclusive férias)"),
      QStringLiteral("2. Contribuição previdenciária oficial"),
      QStringLiteral("3. Contribuições a entidades de previdência complementar e a fundos de aposentadoria prog. "
                     "individual (Fapi) (preencher também o quadro 7)"),
      QStringLiteral("4. Pensão alimentícia (preencher também o quadro 7)"),
      QStringLiteral("5. Imposto sobre a renda retido na fonte")};
  // Line 3's caption takes two lines.
  for (int i = 0; i < 5; ++i)
    ValorQuadro(pf3, 16 + 15.0 * i + (i > 2 ? 10 : 0), linhas3[size_t(i)],
                [this, i, d = Dinheiro()]() mutable { return d(m_pf->GetQuadro3().GetTotal(i + 1)); }, i == 2 ? 24 : 14);

  // Box 4.
  Banda& pf4 = pf3.adicionaFilha(124);
  TituloQuadro(pf4, QStringLiteral("4. Rendimentos Isentos e Não Tributáveis"));
  pf4.retangulo({0, 15, kLargura, 108});
  const std::array<QString, 7> linhas4 = {
      QStringLiteral("1. Parcela isenta dos proventos de aposentadoria, reserva remunerada, reforma e pensão (65 anos ou mais)"),
      QStringLiteral("2. Diárias e ajudas de custo"),
      QStringLiteral("3. Pensão e proventos de aposentadoria ou reforma por moléstia grave; proventos de aposentadoria "
                     "ou reforma por acidente em serviço"),
      QStringLiteral("4. Lucros e dividendos, apurados a partir de 1996, pagos por pessoa jurídica (lucro real, "
                     "presumido ou arbitrado)"),
      QStringLiteral("5. Valores pagos ao titular ou sócio da microempresa ou empresa de pequeno porte, exceto pro "
                     "labore, aluguéis ou serviços prestados"),
      QStringLiteral("6. Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e por acidente "
                     "de trabalho"),
      QStringLiteral("7. Outros (especificar)")};
  const auto linha4 = [this](int i) -> TMonetario& {
    TQuadroRendIsentos& q = m_pf->GetQuadro4();
    switch (i) {
      case 0: return q.GetLinha01();
      case 1: return q.GetLinha02();
      case 2: return q.GetLinha03();
      case 3: return q.GetLinha04();
      case 4: return q.GetLinha05();
      case 5: return q.GetLinha06();
      default: return q.GetLinha07();
    }
  };
  for (int i = 0; i < 7; ++i)
    ValorQuadro(pf4, 16 + 15.0 * i, linhas4[size_t(i)], [linha4, i, d = Dinheiro()]() mutable { return d(linha4(i)); });
  pf4.setFonte(Arial(7));
  pf4.campo({130, 106, 430, 14}, [this] { return m_pf->GetQuadro4().GetDescricao().GetValor(); });

  // Box 5.
  Banda& pf5 = pf4.adicionaFilha(48);
  TituloQuadro(pf5, QStringLiteral("5. Rendimentos sujeitos à Tributação Exclusiva (rendimento líquido)"));
  pf5.retangulo({0, 15, kLargura, 32});
  ValorQuadro(pf5, 16, QStringLiteral("1. Décimo terceiro salário"),
              [this, d = Dinheiro()]() mutable { return d(m_pf->GetQuadro5().GetLinha01()); });
  ValorQuadro(pf5, 31, QStringLiteral("2. Outros"), [this, d = Dinheiro()]() mutable { return d(m_pf->GetQuadro5().GetTotalLinha02()); });

  Banda& rra = pf5.adicionaFilha(16);
  TituloQuadro(rra, QStringLiteral("6. Rendimentos Recebidos Acumuladamente - Art. 12-A da Lei nº 7.713, de 1988 "
                                   "(sujeito à tributação exclusiva)"));
}

// Company box 2 and the ordinary table's header; the IN4 box 2 and its header.
void TFoImprComprovante::MontaQuadroEmpresa(Banda& q1) {
  Banda& pj2 = q1.adicionaFilha(56);

  pj2.setFonte(Arial(8, true));
  pj2.campo({0, 0, kLargura, 14}, [this] {
    if (!m_passeIn4) return QStringLiteral("2. PESSOA JURÍDICA BENEFICIÁRIA DOS RENDIMENTOS");
    const int natureza = m_tolv.GetNatureza() ? m_tolv.GetNatureza()->GetCodigo() : 0;
    return natureza == 0 || natureza == 4 ? QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO")
                                          : QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO BEM OU PRESTADORA DO SERVIÇO");
  });
  ItemBanda& quadro2 = pj2.retangulo({0, 15, kLargura, 30});
  quadro2.estica = true;
  pj2.setFonte(Arial(7));
  pj2.texto({4, 16, 120, 10}, QStringLiteral("CNPJ"));
  pj2.campo({130, 16, 500, 10}, [this] { return m_passeIn4 ? QStringLiteral("Nome completo") : QStringLiteral("Nome empresarial"); });
  pj2.setFonte(Arial(8));
  pj2.campo({4, 26, 120, 12}, [this] { return Ni(); });
  // The IN4 statement prints the name whole.
  CaixaDeNome(pj2.campo({130, 26, 600, 12}, [this] { return m_passeIn4 ? Nome() : LinhaDoNome(Nome(), false); }));
  CaixaDeNome(pj2.campo({130, 40, 600, 12}, [this] { return m_passeIn4 ? QString() : LinhaDoNome(Nome(), true); }));
  pj2.setFonte(Arial(8, true));
  // Box 3's title heads its table; with no row to print it stands here alone.
  ItemBanda& titulo3 = pj2.campo({0, 47, kLargura, 14}, [this] { return TituloQuadro3(); });
  titulo3.desce = true;
  pj2.antesDeImprimir = [this] { return !EhPessoa(); };
  BlocosRelatorio::AjustaTextos(pj2, 5);
  auto empresa = std::move(pj2.antesDeImprimir);
  pj2.antesDeImprimir = [this, empresa = std::move(empresa), &pj2, &quadro2, &titulo3] {
    if (!empresa()) return false;
    const AlturasDoNome& alturas = kQuadro2Empresa[!m_passeIn4 && !LinhaDoNome(Nome(), true).isEmpty()];
    quadro2.area.setHeight(alturas.moldura);
    const qreal altura = alturas.banda;
    bool semLinhas = true;
    for (int i = 0; semLinhas && i < m_pj->GetQuantidadeLinhas(); ++i)
      semLinhas = m_pj->GetLinha(i).GetIn4() != m_passeIn4;
    titulo3.visivel = semLinhas;
    titulo3.area.moveTop(quadro2.area.bottom() + 2);
    pj2.setAltura(semLinhas ? std::max(altura, titulo3.area.bottom() + 2) : altura);
    return true;
  };
}

// The accumulated-income blocks of a person; one empty block when there is none.
void TFoImprComprovante::MontaBlocosRra() {
  relatorio::SubDetalhe& blocos = m_relatorio->adicionaSubDetalhe([this] {
    if (!EhPessoa()) return false;
    const int quantidade = std::max(1, m_pf->GetListaRra().GetQuantidade());
    if (m_blocoRra >= quantidade) return false;
    ++m_blocoRra;
    return true;
  });
  blocos.aoIniciar = [this] { m_blocoRra = 0; };
  Banda& bloco = blocos.detalhe();
  bloco.setAltura(142);
  bloco.retangulo({0, 0, kLargura, 140});
  const auto item = [this]() -> TQuadroRRA* {
    const int i = m_blocoRra - 1;
    return i < m_pf->GetListaRra().GetQuantidade() ? &m_pf->GetListaRra().GetItem(i) : nullptr;
  };
  bloco.setFonte(Arial(8, true));
  bloco.campo({4, 2, 40, 14}, [this] { return QStringLiteral("6.") + QString::number(m_blocoRra); });
  bloco.setFonte(Arial(7));
  bloco.campo({50, 2, 400, 14}, [item] {
    TQuadroRRA* b = item();
    return QStringLiteral("Número do processo: ") + (b ? b->GetProcesso().GetValor() : QString());
  });
  bloco.campo({450, 2, kLargura - 454, 14}, [item] {
    TQuadroRRA* b = item();
    return QStringLiteral("Quantidade de meses ") + (b ? MesesRra(*b) : QStringLiteral("0,0"));
  });
  bloco.campo({50, 16, kLargura - 54, 14}, [item] {
    TQuadroRRA* b = item();
    return QStringLiteral("Natureza do rendimento: ") + (b ? b->GetNatureza().GetValor() : QString());
  });
  const std::array<QString, 6> linhasRra = {
      QStringLiteral("1. Total dos rendimentos tributáveis (inclusive férias e décimo terceiro salário)"),
      QStringLiteral("2. Exclusão: Despesas com a ação judicial"),
      QStringLiteral("3. Dedução: Contribuição previdenciária oficial"),
      QStringLiteral("4. Dedução: Pensão alimentícia (preencher também o quadro 7)"),
      QStringLiteral("5. Imposto sobre a renda retido na fonte"),
      QStringLiteral("6. Rendimentos isentos de pensão, proventos de aposentadoria ou reforma por moléstia grave ou "
                     "aposentadoria ou reforma por acidente em serviço")};
  for (int i = 0; i < 6; ++i)
    ValorQuadro(bloco, 32 + 16.0 * i, linhasRra[size_t(i)], [item, i, d = Dinheiro()]() mutable -> QString {
      TQuadroRRA* b = item();
      if (!b) return QStringLiteral("0,00");
      TMonetario* v[] = {&b->GetRendimento(), &b->GetCustas(), &b->GetPrevidenciaOficial(), &b->GetPensaoAlimenticia(),
                         &b->GetImpostoRetido(), &b->GetMolestia()};
      return d(*v[i]);
    }, i == 5 ? 24 : 14);
}

// The monthly rows of a company: the ordinary ones, then, in the IN4 pass, the IN4 ones.
void TFoImprComprovante::MontaLinhasEmpresa() {
  relatorio::SubDetalhe& linhas = m_relatorio->adicionaSubDetalhe([this] {
    if (EhPessoa() || !m_atual) return false;
    while (m_linhaPJ < m_pj->GetQuantidadeLinhas() && m_pj->GetLinha(m_linhaPJ).GetIn4() != m_passeIn4) ++m_linhaPJ;
    return m_linhaPJ < m_pj->GetQuantidadeLinhas();
  });
  Banda& cabLinhas = linhas.cabecalho();
  cabLinhas.setAltura(31);
  // Never at a page's foot without its first row.
  cabLinhas.setMantemComSeguinte(true);
  cabLinhas.setFonte(Arial(8, true));
  cabLinhas.campo({0, 0, kLargura, 14}, [this] { return TituloQuadro3(); });
  // The month's title in the IN4 table is the widest: the code column starts after it.
  cabLinhas.setFonte(Arial(7, true));
  cabLinhas.campo({0, 16, 104, 14}, [this] { return m_passeIn4 ? QStringLiteral("MÊS DO PAGAMENTO ") : QStringLiteral("Mês"); });
  cabLinhas.campo({106, 16, 118, 14}, [this] { return m_passeIn4 ? QStringLiteral("CÓDIGO DA RETENÇÃO") : QStringLiteral("Código de retenção"); });
  cabLinhas.campo({225, 16, 260, 14}, [this] { return m_passeIn4 ? QString() : QStringLiteral("Descrição do rendimento"); });
  cabLinhas.campo({490, 16, 120, 14}, [this] { return m_passeIn4 ? QStringLiteral("VALOR PAGO") : QStringLiteral("Rendimento (R$)"); },
                  Qt::AlignRight | Qt::AlignVCenter);
  cabLinhas.campo({612, 16, kLargura - 612, 14},
                  [this] { return m_passeIn4 ? QStringLiteral("VALOR RETIDO") : QStringLiteral("Imposto retido (R$)"); },
                  Qt::AlignRight | Qt::AlignVCenter);
  Banda& linha = linhas.detalhe();
  linha.setAltura(18);
  linha.setFonte(Arial(7));
  const auto atual = [this]() -> TRendimentoMensalPJ& { return m_pj->GetLinha(m_linhaPJ); };
  linha.campo({0, 2, 60, 14}, [atual] { return QString::fromLatin1(kMeses[size_t(std::clamp(atual().GetMes(), 1, 12) - 1)]); });
  linha.campo({106, 2, 100, 14}, [atual] { return atual().GetCodigo(); });
  auto& descricao = linha.campo({225, 2, 260, 14}, [this, atual] { return m_passeIn4 ? QString() : atual().GetDescricao(); });
  descricao.quebraLinha = true;
  descricao.cresce = true;
  linha.campo({490, 2, 120, 14}, [atual, d = Dinheiro()]() mutable { return d(atual().GetRendimento()); }, Qt::AlignRight | Qt::AlignVCenter);
  linha.campo({612, 2, kLargura - 612, 14}, [atual, d = Dinheiro()]() mutable { return d(atual().GetImposto()); },
              Qt::AlignRight | Qt::AlignVCenter);
  linha.linha({0, 0}, {kLargura, 0});
  linha.depoisDeImprimir = [this] {
    ++m_linhaPJ;
    ++m_linhasImpressas;
  };
}

// Boxes of the complementary information and of the person responsible: under the blocks or
// under the rows, whichever the statement has. A text taller than what is left of the page starts
// there all the same and goes on over the next pages; the person responsible follows its end.
void TFoImprComprovante::MontaInformacoes() {
  relatorio::SubDetalhe& fim = m_relatorio->adicionaSubDetalhe([this] {
    if (!m_atual || m_informacoesImpressas) return false;
    m_informacoesImpressas = true;
    std::vector<std::pair<qsizetype, qsizetype>> dependentes;
    const QStringList linhas = TextoComplementar(&dependentes);
    m_informacoes = linhas.join(u'\n');
    // The lines as the paragraphs of the text: a line may hold line ends of its own.
    std::vector<qsizetype> paragrafo(size_t(linhas.size()) + 1, 0);
    for (qsizetype i = 0; i < linhas.size(); ++i) paragrafo[size_t(i) + 1] = paragrafo[size_t(i)] + linhas[i].count(u'\n') + 1;
    m_cabecalhos.clear();
    for (const auto& [cabecalho, ultima] : dependentes)
      m_cabecalhos.push_back({paragrafo[size_t(cabecalho)], paragrafo[size_t(cabecalho) + 1], paragrafo[size_t(ultima) + 1] - 1});
    return true;
  });
  fim.aoIniciar = [this] { m_informacoesImpressas = false; };
  Banda& q6 = fim.detalhe();
  q6.setAltura(kTopoInformacoes + kMinimoInformacoes + kFolgaInformacoes + kFimInformacoes);
  q6.setFonte(Arial(8, true));
  const ItemBanda& titulo = q6.campo({0, 2, kLargura, 14}, [this] {
    return EhPessoa() ? QStringLiteral("7. Informações Complementares") : QStringLiteral("4. INFORMAÇÕES COMPLEMENTARES");
  });
  q6.setFonte(Arial(7, false, true));
  q6.texto({0, titulo.area.bottom(), kLargura, kContinuacaoInformacoes}, QStringLiteral("(continuação)")).naContinuacao =
      true;
  q6.retangulo({0, kTopoInformacoes, kLargura, kMinimoInformacoes + kFolgaInformacoes}).estica = true;
  q6.setFonte(CourierInformacoes());
  constexpr qreal margem = kFolgaInformacoes / 2;
  auto& texto = q6.campo({margem, kTopoInformacoes + margem, kLargura - 2 * margem, kMinimoInformacoes},
                         [this] { return m_informacoes; }, Qt::AlignLeft | Qt::AlignTop);
  texto.quebraLinha = texto.cresce = texto.estica = texto.divide = true;
  texto.cabecalhos = [this] { return m_cabecalhos; };

  Banda& q7 = q6.adicionaFilha(62);
  q7.setFonte(Arial(8, true));
  q7.campo({0, 2, kLargura, 14}, [this] {
    return EhPessoa() ? QStringLiteral("8. Responsável pelas informações") : QStringLiteral("5. RESPONSÁVEL PELAS INFORMAÇÕES");
  });
  q7.retangulo({0, 17, kLargura, 30});
  q7.setFonte(Arial(7));
  q7.texto({4, 18, 400, 10}, QStringLiteral("Nome"));
  q7.texto({420, 18, 90, 10}, QStringLiteral("Data"));
  q7.texto({520, 18, 200, 10}, QStringLiteral("Assinatura"));
  q7.setFonte(Arial(8));
  q7.campo({4, 30, 400, 14}, [this] {
    return TextosRelatorio::NomeCapitalizado(m_tolv.GetResponsavel().GetNome().GetValor(), m_apostrofoViraBranco);
  });
  // The same date on every statement: written out once.
  q7.campo({420, 30, 90, 14}, [this, data = QDate(), texto = QString()]() mutable {
    if (texto.isNull() || data != m_data) {
      data = m_data;
      texto = m_data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return texto;
  });
  q7.setFonte(Arial(7));
  q7.campo({0, 48, kLargura, 12}, [this] {
    if (EhPessoa()) return QStringLiteral("Aprovado pela IN BVD nº 1.215, de 15 de dezembro de 2011.");
    if (!m_passeIn4) return QStringLiteral("Aprovado pela IN/BVD nº 119/2000");
    const int natureza = m_tolv.GetNatureza() ? m_tolv.GetNatureza()->GetCodigo() : 0;
    if (natureza == 0 || natureza == 4) return QStringLiteral("Aprovado pela IN/BVD nº 459/2004");
    if (natureza == 2) return QStringLiteral("Aprovado pela IN/BVD nº 475/2004");
    return QStringLiteral("Aprovado pela IN/BVD nº 1.234, de 11 de janeiro de 2012");
  });
}

void TFoImprComprovante::MontaRodape() {
  Banda& rodape = m_relatorio->rodapePagina();
  rodape.setAltura(18);
  rodape.setFonte(Arial(7));
  m_rodapeBeneficiario = &rodape.texto({0, 2, kLargura - 130, 14}, QString());
  // Not on the statement's first page.
  rodape.antesDeImprimir = [this] {
    m_rodapeBeneficiario->visivel = m_relatorio->numeroPagina() > m_rodape.inicio;
    return true;
  };
  rodape.campo({kLargura - 120, 2, 120, 14},
               [this] { return QStringLiteral("Pág. ") + QString::number(m_relatorio->numeroPagina() - m_rodape.inicio + 1); },
               Qt::AlignRight | Qt::AlignVCenter);
}

// The statement's beneficiary in the footer: smaller down to a legible size, or over more lines,
// the footer as tall as they need on every page of the statement (it is measured before the
// statement's first page is laid out).
void TFoImprComprovante::AjustaRodape() {
  ItemBanda& item = *m_rodapeBeneficiario;
  item.texto = QStringLiteral("Beneficiário: ") + m_rodape.beneficiario;
  item.area.setHeight(14);
  const qreal quebrado = relatorio::CabeNaCaixa(item, Arial(7), BlocosRelatorio::kMenorTexto, Qt::AlignLeft | Qt::AlignVCenter);
  if (quebrado > 0) item.area.setHeight(std::ceil(quebrado) + 1);
  m_relatorio->rodapePagina().setAltura(std::max<qreal>(18, item.area.bottom() + 2));
}

void TFoImprComprovante::ImprimirComprovantes(TTolv& tolv, const QString& beneficiario, bool visualiza,
                                              const MostraAviso& mostra, bool apostrofoViraBranco) {
  Avisos avisa;
  avisa.Define(mostra);
  static relatorio::ExecucaoUnica execucao;
  const auto vez = execucao.Inicia();
  if (!vez) return;
  int naoImpressos = 0;
  bool impresso = false;
  bool listaGravada = true;
  {
    TFoImprComprovante impressao(tolv);
    impressao.DefineAvisos(mostra);
    impressao.DefineApostrofoViraBranco(apostrofoViraBranco);
    impressao.Inicia(beneficiario);
    EmiteRelatorio(impressao.Relatorio(), visualiza);
    listaGravada = impressao.Termina();
    const QString falha = impressao.FalhaLista();
    if (!falha.isEmpty() && !impressao.FalhaAvisada()) avisa.Exibe(falha, TipoAviso::Erro);
    if (!impressao.PastaSubstituida().isEmpty()) avisa.Exibe(impressao.PastaSubstituida(), TipoAviso::Aviso);
    naoImpressos = impressao.NaoImpressos();
    impresso = impressao.Impresso();
  }
  if (naoImpressos > 0)
    TFrRelCompRendNaoImp::ImprimirNaoImpressos(tolv.GetContribuinte().GetNiFormatado(), visualiza, naoImpressos,
                                               listaGravada, mostra);
  else if (!impresso)
    avisa.Exibe(kVazio, TipoAviso::Aviso);
}

void TFrRelCompRendNaoImp::Monta(relatorio::Relatorio& r, const QString& niDeclarante, const QStringList& linhas,
                                 int incompleta) {
  r.definePagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
  r.setTituloDocumento(QStringLiteral("Comprovantes de rendimentos não impressos"));
  // An incomplete list prints even with no line, to say so.
  r.setImprimeSeVazio(incompleta > 0);
  const qreal largura = r.areaUtil().width();
  auto registros = std::make_shared<QStringList>();
  for (const QString& linha : linhas)
    if (linha.contains(u';')) *registros << linha;
  auto posicao = std::make_shared<int>(-1);
  r.aoIniciar = [posicao] { *posicao = -1; };
  r.proximoRegistro = [registros, posicao] { return ++*posicao < registros->size(); };
  Banda& cab = r.cabecalhoPagina();
  // The notice of an incomplete list takes a line of its own above the column titles.
  const qreal aviso = incompleta > 0 ? 34 : 0;
  cab.setAltura(96 + aviso);
  const QImage logo = LogoRelatorio();
  if (!logo.isNull()) cab.imagem({0, 0, 80, 40}, logo);
  cab.setFonte(Arial(12, true));
  cab.texto({90, 0, largura - 90, 20}, QStringLiteral("Comprovantes de rendimentos não impressos"));
  cab.setFonte(Arial(9));
  cab.texto({90, 22, largura - 90, 16}, QStringLiteral("Declarante: ") + niDeclarante);
  cab.texto({0, 46, largura, 16}, QStringLiteral("Relação de beneficiários com os valores zerados."));
  if (incompleta > 0) {
    cab.setFonte(Arial(9, true));
    const QString texto = QStringLiteral("Relação incompleta: não foi possível gravar o arquivo ") +
                          TFoImprComprovante::ArquivoNaoImpressos() +
                          QStringLiteral(". Beneficiários com os valores zerados: ") +
                          QString::number(incompleta) + u'.';
    // The data folder's path may be long: the notice wraps.
    cab.texto({0, 64, largura, 32}, texto, Qt::AlignLeft | Qt::AlignTop).quebraLinha = true;
  }
  cab.setFonte(Arial(9, true));
  cab.texto({0, 74 + aviso, 160, 16}, QStringLiteral("CPF"));
  cab.texto({170, 74 + aviso, largura - 170, 16}, QStringLiteral("Nome"));
  cab.linha({0, 94 + aviso}, {largura, 94 + aviso});
  Banda& det = r.detalhe();
  det.setAltura(16);
  det.setFonte(Arial(9));
  det.campo({0, 0, 160, 16}, [registros, posicao] { return registros->at(*posicao).section(u';', 0, 0); });
  ItemBanda& nome =
      det.campo({170, 0, largura - 170, 16}, [registros, posicao] { return registros->at(*posicao).section(u';', 1); });
  BlocosRelatorio::AjustaTextos(det, 5);
  // A long name smaller down to a legible size, or over more lines.
  BlocosRelatorio::TextoLongoQueCresce(det, nome);
  Banda& rod = r.rodapePagina();
  rod.setAltura(18);
  rod.setFonte(Arial(8));
  rod.campo({0, 2, 200, 14}, [&r] { return QStringLiteral("Página ") + QString::number(r.numeroPagina()); });
  rod.texto({220, 2, 200, 14}, QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  rod.texto({largura - 150, 2, 150, 14}, QStringLiteral("Versão 1.5"), Qt::AlignRight | Qt::AlignVCenter);
}

void TFrRelCompRendNaoImp::ImprimirNaoImpressos(const QString& niDeclarante, bool visualiza, int quantidade,
                                                bool listaGravada, const MostraAviso& mostra) {
  QStringList linhas;
  // A list that was not written is not this run's: what the file holds is an earlier run's.
  ArquivoTexto arquivo;
  if (listaGravada && AbreArquivoProprio(arquivo, TFoImprComprovante::ArquivoNaoImpressos())) {
    QString linha;
    bool falhou = false;
    while (!FimArquivo(arquivo, falhou) && LeLinha(arquivo, linha))
      if (linha.contains(u';')) linhas << linha;
    if (falhou) {
      Avisos avisos;
      avisos.Define(mostra);
      avisos.MostraMensagem(QStringLiteral("Erro de acesso ao arquivo"), QStringLiteral("Fim de arquivo"), 16);
    }
    arquivo.fecha();
  }
  relatorio::Relatorio r;
  Monta(r, niDeclarante, linhas, linhas.size() < quantidade ? quantidade : 0);
  EmiteRelatorio(r, visualiza);
}
