/*
 * Runs pendency verification over a list of entries. Each entry is loaded into one reused
 * declaration object and handed to the section checks, with this object as their reporter. Every
 * finding, title or header becomes a row appended to m_linhas, announced by a signal for the
 * views. The row file is saved empty before a run, which shows it can be written, and saved again
 * on every way the run can end. Counters and flags are reset at the start; a stop from the user,
 * the error cap or a database failure ends the loop before the next entry.
 */
#include "entrega/TVerificacaoPendencias.h"

#include <QCoreApplication>

#include "logica/IServicosVerificacao.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "entrega/TVerificacaoSecoes.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/ErroBanco.h"

namespace {

// Field number attached to the finding for a differing nature code.
constexpr uint8_t kCampoNatureza = 11;
constexpr uint8_t kSemCampo = 255;
// Minimum gap between two event-processing passes.
constexpr int kIntervaloEventosMs = 10;

const QString kTextoParadaUsuario = QStringLiteral("Verificação de pendências interrompida pelo usuário! ");
// Eighteen blanks that close a declaration's rows. The text is not empty, so the end-of-run trim
// keeps it.
const QString kFimDeclaracao = QString(18, u' ');

// While a run reads the databases: the main window and the declaration's owner know it.
class GuardaExecucao {
 public:
  // Raises three flags together: this object's own, the program-wide one and the window services'
  // one. The destructor lowers them even when the run leaves by an exception.
  GuardaExecucao(bool& emExecucao, IServicosVerificacao* servicos) : m_emExecucao(emExecucao), m_servicos(servicos) {
    m_emExecucao = true;
    TVerificacaoEmCurso::instancia().DefineEmExecucao(true);
    if (m_servicos) m_servicos->VerificacaoEmExecucao(true);
  }
  ~GuardaExecucao() {
    m_emExecucao = false;
    if (m_servicos) m_servicos->VerificacaoEmExecucao(false);
    TVerificacaoEmCurso::instancia().DefineEmExecucao(false);
  }
  GuardaExecucao(const GuardaExecucao&) = delete;
  GuardaExecucao& operator=(const GuardaExecucao&) = delete;

 private:
  bool& m_emExecucao;
  IServicosVerificacao* m_servicos;
};

// The number of an entry (its base followed by the check digits), formatted.
QString NiDaEntrada(const QString& base) { return TNiContribuinte::FormataNi(base + TNiContribuinte::CalculaDVNi(base)); }

}  // namespace

// The warnings box starts from the saved setting; later runs keep whatever SetMostrarAvisos set.
TVerificacaoPendencias::TVerificacaoPendencias(QObject* pai)
    : QObject(pai), m_mostrarAvisos(ConfiguracoesTolv::ExibirAvisos()), m_textoParada(kTextoParadaUsuario) {}

TVerificacaoPendencias::~TVerificacaoPendencias() {
  // Only an object that announced a declaration lowers the program-wide list flag.
  if (m_verificacaoAnunciada) TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(false);
}

void TVerificacaoPendencias::Acrescenta(LinhaVerificacao linha) {
  // The widths of the list's columns, as the file keeps them.
  linha.descricao.truncate(LinhaVerificacao::kLarguraDescricao);
  // Both key columns share one width.
  linha.aQuemPertence.truncate(LinhaVerificacao::kLarguraChave);
  linha.quemEh.truncate(LinhaVerificacao::kLarguraChave);
  m_linhas.push_back(std::move(linha));
  // Each row is announced on its own, so views can grow as the run proceeds.
  emit LinhasMudaram();
}

void TVerificacaoPendencias::Para() {
  m_interrompido = true;
  emit EstadoMudou();
}

void TVerificacaoPendencias::SetInterrompido(bool interrompido) {
  m_interrompido = interrompido;
  emit EstadoMudou();
}

void TVerificacaoPendencias::SetOcioso(bool ocioso) {
  m_ocioso = ocioso;
  emit EstadoMudou();
}

void TVerificacaoPendencias::SetVerificados(int quantidade) {
  m_verificados = quantidade;
  emit ContadoresMudaram();
}

void TVerificacaoPendencias::ProcessaEventos() {
  // The first call after invalidate always runs events. For example, calls at 0, 4 and 12 ms run
  // events at 0 and 12 only.
  if (m_ultimosEventos.isValid() && m_ultimosEventos.elapsed() < kIntervaloEventosMs) return;
  m_ultimosEventos.start();
  // Skipped when no application object exists, for example in checks run without one.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Each finding in list order: an error is counted, and the 5,000th stops the run without a row
// of its own; a warning is counted and listed only while warnings are shown. After the 5,000th
// warning one row announces that only errors follow (the checks then make no more warnings).
bool TVerificacaoPendencias::IncluiErros(const TErros& erros) {
  const int limiteErros = TErros::GetLimiteErros();
  const int limiteAvisos = TErros::GetLimiteAvisos();
  bool atingiuAvisos = false;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    // The run stopped at the error cap: nothing more is counted.
    if (m_numErros >= limiteErros) break;
    const TErro& e = erros.GetErro(i);
    // Type 1 is an error; any other type is handled as a warning.
    const bool erro = e.Tipo() == 1;
    // A warning made past the cap is empty: nothing to count or show.
    if (!erro && e.Codigo() == Mensagens::kSemErro) continue;
    bool lista = true;
    if (erro) {
      ++m_numErros;
      emit ContadoresMudaram();
      if (m_numErros >= limiteErros) {
        m_textoParada = QStringLiteral("Verificação interrompida! Limite de %1 erros para uma declaração").arg(limiteErros);
        Para();
        break;
      }
    } else {
      ++m_numAvisos;
      emit ContadoresMudaram();
      // A warning that is not shown still counts toward the warning cap.
      lista = m_mostrarAvisos;
    }
    if (lista) {
      LinhaVerificacao l;
      const int objeto = e.Objeto();
      // Findings about objects 15 to 21 are listed as belonging to "1", whatever the finding says.
      l.aQuemPertence = objeto >= 15 && objeto <= 21 ? QStringLiteral("1") : e.AQuemPertence();
      l.quemEh = e.QuemEh();
      l.objeto = objeto;
      l.gravidade = e.Tipo();
      // The type, padded to two digits, starts the description: type 1 gives "01" followed by the
      // message.
      l.descricao = QStringLiteral("%1").arg(int(e.Tipo()), 2, 10, QLatin1Char('0')) + e.GetMensagem();
      Acrescenta(std::move(l));
    }
    // Equality together with the flag makes the announcement row appear once per run, even when a
    // later call passes the cap again.
    if (m_numAvisos == limiteAvisos && !m_limiteAvisos) {
      m_limiteAvisos = true;
      atingiuAvisos = true;
      IncluiTitulo(QStringLiteral("08ATINGIDOS %1 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS.").arg(limiteAvisos));
    }
  }
  return atingiuAvisos;
}

void TVerificacaoPendencias::IncluiTitulo(const QString& texto) {
  // Empty titles never become rows.
  if (texto.isEmpty()) return;
  LinhaVerificacao l;
  l.descricao = texto;
  Acrescenta(std::move(l));
}

void TVerificacaoPendencias::IncluiCabecalhoFundo(const QString& numero, const QString& nome) {
  IncluiTitulo(QStringLiteral("09") + numero + QStringLiteral("     ") + nome +
               QStringLiteral("     Fundos ou clubes de investimentos"));
}

// Process headers carry fixed owner "1" and kind "2" so they sort with the declarant's rows.
void TVerificacaoPendencias::IncluiCabecalhoProcesso(const QString& numero, const QString& texto, uint8_t) {
  LinhaVerificacao l;
  l.descricao = QStringLiteral("11") + numero + QStringLiteral("     Processo ") + texto;
  l.aQuemPertence = QStringLiteral("1");
  l.quemEh = QStringLiteral("2");
  Acrescenta(std::move(l));
}

void TVerificacaoPendencias::IncluiCabecalhoDeclaracao(const QString& ni, const QString& nome, const QString& ano) {
  // The accumulated-income month rule reports from here until this list goes.
  TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(true);
  // Lets the destructor know it must lower the flag again.
  m_verificacaoAnunciada = true;
  IncluiTitulo(QStringLiteral("08") + ni + QStringLiteral("     ") + nome + QStringLiteral("     Ano-calendário: ") + ano);
}

void TVerificacaoPendencias::IncluiTituloRemessa() {
  IncluiTitulo(QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"));
}

void TVerificacaoPendencias::IncluiBeneficiarioRemessa(const QString& nome) {
  IncluiTitulo(QStringLiteral("10Beneficiário - ") + nome);
}

void TVerificacaoPendencias::IncluiCabecalhoPlanoSaude(const QString& ni) {
  IncluiTitulo(QStringLiteral("30") + ni + QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"));
}

void TVerificacaoPendencias::IncluiTituloRra(int tipo) {
  IncluiTitulo(QStringLiteral("11Rendimentos recebidos acumuladamente - ") +
               (tipo == 2 ? QStringLiteral("Justiça") : QStringLiteral("Declarante")));
}

void TVerificacaoPendencias::IncluiBeneficiarioRra(const QString& texto) { IncluiTitulo(QStringLiteral("13") + texto); }

// The warnings box and m_inOstensivo are left untouched; only the counters, flags, stop text and
// time restart.
void TVerificacaoPendencias::IniciaEstado() {
  m_numErros = 0;
  m_numAvisos = 0;
  m_verificados = 0;
  m_limiteAvisos = false;
  m_interrompido = false;
  m_textoParada = kTextoParadaUsuario;
  m_tempo.clear();
  emit ContadoresMudaram();
  emit EstadoMudou();
}

bool TVerificacaoPendencias::Carrega(TColecaoTolv& colecao, TTolv& tolv, const QString& entrada) {
  // The same object is reused across entries, so it is cleared before each load.
  tolv.Limpar();
  tolv.CarregaAnoCalendario(entrada.left(4));
  // The first four characters are the year; the rest is the number without its check digits.
  tolv.GetContribuinte().SetNiPelaBaseComErro(entrada.mid(4));
  return colecao.CarregaTolv(tolv);
}

void TVerificacaoPendencias::DeclaracaoInexistente(const QString& entrada) {
  const QString base = entrada.mid(4).trimmed();
  const QString ano = entrada.left(4);
  const QString ni = NiDaEntrada(base);
  IncluiTitulo(QStringLiteral("08") + ni + QStringLiteral("     Ano-calendário: ") + ano);
  // A base of at most 11 characters is taken as a CPF, so a 9-digit base is reported as a CPF and
  // a 12-digit one as a CNPJ.
  const QString tipo = base.size() <= 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
  AdicionaPendencia<ETolvError>(*m_erros, Mensagens::kDeclaracaoInexistente,
                                tipo + u';' + ni + QStringLiteral(", ano-calendário ") + ano, 1, QStringLiteral("1"), ni,
                                kSemCampo);
  // The finding is an error, so the run can no longer count as free of pendencies.
  IncluiErros(*m_erros);
  m_erros->Limpa();
  IncluiTitulo(kFimDeclaracao);
}

bool TVerificacaoPendencias::ExecutarVerificacao(int& contador) {
  // A second call during a run returns at once, before the rows are cleared.
  if (m_emExecucao) return false;

  m_linhas.clear();
  m_falhaLista.clear();
  emit Reiniciada();
  const QString arquivo = ListaVerificacao::Arquivo();
  QString falha;
  // Saving the empty list first proves the file can be written before any database is touched.
  if (!ListaVerificacao::Salva(arquivo, m_linhas, &falha)) {
    // A run that could not start has verified nothing: it must not pass for one without pendencies.
    m_interrompido = true;
    m_falhaLista = QStringLiteral("Não foi possível criar a lista de pendências %1: %2").arg(arquivo, falha);
    emit EstadoMudou();
    return false;
  }

  contador = 0;
  IniciaEstado();
  // A services object set on this instance takes precedence over the registered ones.
  IServicosVerificacao* servicos = m_servicos ? m_servicos : ServicosVerificacao::Atuais();
  GuardaExecucao guarda(m_emExecucao, servicos);
  // Invalidating the timer makes the next call run events immediately, which paints the cleared
  // list.
  m_ultimosEventos.invalidate();
  ProcessaEventos();
  CursorEspera espera;

  // Every error list made resets the program-wide caps: the working objects' lists come first.
  TErros errosCarga;
  TTolv tolv;
  tolv.SetErros(&errosCarga);
  const TVerificacaoEmCurso::MarcaDeclaracao emVerificacao(tolv);
  TColecaoTolv colecao;
  // The list passed to the checks; encerra destroys it, so it exists only during a run.
  m_erros = std::make_unique<TErros>(true);
  TVerificacaoSecoes secoesDoPrograma;
  // Checks set from outside replace the program's own, which live only for this run.
  ISecoesVerificacao& secoes = m_secoes ? *m_secoes : secoesDoPrograma;

  bool carregouAlguma = false;
  bool primeira = true;
  uint8_t natureza = 0;
  auto encerra = [&] {
    // A stopped run, or one that loaded nothing, keeps the previous value.
    if (!m_interrompido && carregouAlguma) m_inOstensivo = tolv.GetInOstensivo() != 0;
    tolv.LiberaItens();
    m_erros.reset();
    SetOcioso(true);
    // The blank row that closes a declaration stays: only a row left without any text goes.
    if (!m_linhas.empty() && m_linhas.back().descricao.isEmpty()) {
      // Only a last row with no text at all is removed; the closing blank row survives.
      m_linhas.pop_back();
      emit LinhasMudaram();
    }
    QString erro;
    // A failed final save is only logged; the run's result does not change.
    if (!ListaVerificacao::Salva(arquivo, m_linhas, &erro)) qWarning("lista de pendências não gravada: %s", qPrintable(erro));
  };

  // Kept so a database failure can name the entry that was being verified.
  QString entradaAtual;  // the entry under way
  try {
    // Called once before the loop so the value read after each declaration covers that declaration
    // alone.
    tolv.TempoDecorrido();
    for (const QString& entrada : std::as_const(m_declaracoes)) {
      if (m_interrompido) break;
      entradaAtual = entrada;
      // Each entry starts with an empty finding list.
      m_erros->Limpa();
      if (!Carrega(colecao, tolv, entrada)) {
        DeclaracaoInexistente(entrada);
        continue;
      }
      carregouAlguma = true;
      SetOcioso(false);
      const TContribuinte& declarante = tolv.GetContribuinte();
      IncluiCabecalhoDeclaracao(declarante.GetNiFormatado(), declarante.GetNome().GetValor(), tolv.GetAnoCalendario());
      if (primeira) {
        primeira = false;
        // The first declaration loaded sets the nature code; each later one is compared with it.
        natureza = tolv.GetCodigoNatureza();
      } else if (tolv.GetCodigoNatureza() != natureza) {
        // The finding goes into the list before the checks run, so it is reported under the
        // identification section.
        AdicionaPendencia<ETolvError>(*m_erros, Mensagens::kNaturezaDivergente, {}, 1, QStringLiteral("1"),
                                      declarante.GetNiFormatado(), kCampoNatureza);
      }
      secoes.Verificar(tolv, *m_erros, *this, contador);
      m_tempo = tolv.TempoDecorrido();
      emit ContadoresMudaram();
    }
  } catch (const bd::ErroBanco& e) {
    // The database refused the run: it ends here, told as what could not be verified, and it
    // must not pass for one without pendencies.
    m_interrompido = true;
    m_textoParada = QStringLiteral("Verificação de pendências interrompida por uma falha do banco de dados! ");
    // Finish first (idle, list saved), then build the failure text from the entry that was under
    // way.
    encerra();
    m_falhaLista = FalhaOperacao(QStringLiteral("Não foi possível verificar a declaração %1, ano-calendário %2.")
                                     .arg(NiDaEntrada(entradaAtual.mid(4).trimmed()), entradaAtual.left(4)),
                                 e.mensagem());
    emit EstadoMudou();
    return false;
  } catch (...) {
    // Any other exception still leaves the run finished, then propagates.
    encerra();
    throw;
  }
  encerra();
  return true;
}
