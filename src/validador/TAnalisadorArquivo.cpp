/*
 * Validates a declaration file in two passes over one open file, keeping every result in a shared
 * TArquivoDados. AnalisaArquivo reads the first line to tell the layout version, then calls Abre,
 * PreAnalisa, Analisa and Fecha in that order, skipping Analisa once PreAnalisa has failed.
 * PreAnalisa checks the header and reads on through the first declarant record. Analisa reads each
 * remaining line, validates it as a record and sends it to Aceita or Rejeita; these keep the
 * levels, blocks, counters and pending sums in TArquivoDados. When an IBancoAnalise is given, its
 * database is connected, opened and closed around these passes.
 */
#include "validador/TAnalisadorArquivo.h"

#include <QDate>

#include "nucleo/modelo/TTolv.h"
#include "validador/IBancoAnalise.h"
#include "validador/TAcoesContexto.h"
#include "validador/TArquivoDados.h"
#include "validador/TDeclaracao.h"
#include "validador/TRegistro.h"
#include "validador/TRegrasAnalisador.h"
#include "validador/TobjectPool.h"

using enum TTipoRegistro;

namespace {

// Floor of the calendar year: PreAnalisa keeps the header's year only when it sorts above this
// string.
const QString kAnoPadrao = QStringLiteral("2013");

// Case-insensitive yes flag: "s" and "S" are true; anything else, blank included, is false.
bool EhS(const QString& valor) { return valor.toUpper() == u"S"; }

// An eight-character date year, month, day; invalid when blank or not a date.
QDate DataDoArquivo(const QString& texto) {
  // Eight blanks pass the size test and are caught by the trim. "20130315" gives 2013-03-15, a
  // part that is not digits fails its toInt, and an impossible date such as "20130231" leaves
  // QDate invalid.
  if (texto.trimmed().isEmpty() || texto.size() != 8) return {};
  bool a = false, m = false, d = false;
  const QDate data(texto.left(4).toInt(&a), texto.mid(4, 2).toInt(&m), texto.mid(6, 2).toInt(&d));
  return a && m && d ? data : QDate();
}

}  // namespace

// When acoes is null, the analyser makes and owns a TAcoesContexto, so m_acoes always points to
// the context in use.
TAnalisadorArquivo::TAnalisadorArquivo(TArquivoDados& dados, TAcoesContexto* acoes, IBancoAnalise* banco)
    : m_dados(dados),
      m_acoesProprias(acoes ? nullptr : std::make_unique<TAcoesContexto>(dados)),
      m_acoes(acoes ? acoes : m_acoesProprias.get()),
      m_banco(banco),
      m_arquivo(dados),
      m_declaracao(std::make_unique<TDeclaracao>(dados)) {
  // Rules resolved once by name and run later: the header rule in PreAnalisa, and in Analisa the
  // error limit before every line and the end-of-declaration check.
  m_regraTolv = m_arquivo.Resolve(QStringLiteral("ER_RegistroTOLV"));
  m_maxErros = m_declaracao->Resolve(QStringLiteral("Max_Erros_Avisos"));
  m_fimDeclaracao = m_declaracao->Resolve(QStringLiteral("ER_FimDeclaracaoValido"));
}

TAnalisadorArquivo::~TAnalisadorArquivo() = default;

// Both the marker and the "TOLV|year|" text must appear on the line; 4, 3 and 2 stand for the
// 2014, 2013 and 2012 headers, and 0 makes AnalisaArquivo skip the file.
uint8_t TAnalisadorArquivo::VersaoLeiaute(const QString& primeiraLinha) {
  // Told whatever the case of the letters; a header that is not upper case then fails the
  // pre-analysis on its own.
  const QString linha = primeiraLinha.toUpper();
  if (linha.contains(u"F8UCL6S") && linha.contains(u"TOLV|2014|")) return 4;
  if (linha.contains(u"7C2DE7J") && linha.contains(u"TOLV|2013|")) return 3;
  if (linha.contains(u"1A4MA1R") && linha.contains(u"TOLV|2012|")) return 2;
  return 0;
}

bool TAnalisadorArquivo::Abre(const QString& arquivo) {
  // Kept because PreAnalisa reads the file's size by it and Analisa's box history passes it on.
  m_nomeArquivo = arquivo;
  return m_arquivo.Abre(arquivo);
}

void TAnalisadorArquivo::Fecha() { m_arquivo.Fecha(); }

void TAnalisadorArquivo::FechaBanco() {
  if (m_banco) m_banco->FechaBanco();
}

TRegistro& TAnalisadorArquivo::RegistroDaLinha() {
  // The record is the pool's object for the line's type, bound to the line in hand and made the
  // declaration's current record, which its rules read.
  TRegistro& registro = *m_declaracao->Pool().Prototipo(m_arquivo.GetLinha().GetTipo());
  registro.SetLinha(&m_arquivo.GetLinha());
  m_declaracao->SetRegistroAtual(&registro);
  return registro;
}

// Field positions depend on the type. DECPF uses 1 for the number, 2 for the name, 3 to 6 for the
// flags, 7 for the date and 8 for the event (blank gives 0). In DECPJ, from layout version 3 field
// 10 is the Copa flag and the situation and date move to 11 and 12. ChaveBanco joins the number to
// AnoCalendario, so the header must be read first.
void TAnalisadorArquivo::LeDeclarante(TRegistro& r) {
  TArquivoDados& d = m_dados;
  const bool pessoa = r.GetTipo() == DECPF;
  d.NiDeclarante = r.Valor(1);
  d.ChaveBanco = d.NiDeclarante + d.AnoCalendario;
  d.NomeDeclarante = r.Valor(2);
  d.TipoDeclarante = pessoa ? 1 : 2;
  QString data;
  if (pessoa) {
    d.NaturezaDeclarante = 9;
    d.IndSocioOstensivo = d.IndProcesso = d.IndFundo = false;
    d.IndExterior = EhS(r.Valor(3));
    d.IndServicosNotariais = EhS(r.Valor(4));
    d.IndPlanoSaude = EhS(r.Valor(5));
    d.SituacaoEspecial = EhS(r.Valor(6));
    data = r.Valor(7);
    d.TipoEvento = r.Valor(8).trimmed().isEmpty() ? 0 : r.Valor(8).toInt();
  } else {
    const bool comCopa = d.VersaoLeiaute >= 3;
    d.NaturezaDeclarante = r.Valor(3).toInt();
    d.IndSocioOstensivo = EhS(r.Valor(5));
    d.IndProcesso = EhS(r.Valor(6));
    d.IndFundo = EhS(r.Valor(7));
    d.IndExterior = EhS(r.Valor(8));
    d.IndPlanoSaude = EhS(r.Valor(9));
    if (comCopa) d.IndCopa = EhS(r.Valor(10));
    d.SituacaoEspecial = EhS(r.Valor(comCopa ? 11 : 10));
    data = r.Valor(comCopa ? 12 : 11);
  }
  d.SetDataEvento(DataDoArquivo(data));
}

// Only the heads of the first and second levels move a level; every other type leaves both
// unchanged.
void TAnalisadorArquivo::MarcaNiveisPreAnalise(TTipoRegistro tipo) {
  switch (tipo) {
    case DECPF: case DECPJ: case FCI: case PROC: case RRA: case PSE:
      m_dados.Nivel1 = Ordinal(tipo);
      break;
    case IDREC: case RPDE:
      m_dados.Nivel2 = Ordinal(tipo);
      break;
    default:
      break;
  }
}

void TAnalisadorArquivo::PreAnalisa() {
  TArquivoDados& d = m_dados;
  // PreAnalisa only connects the model; Analisa opens the database and sets this to true.
  m_bancoAberto = false;
  // Without a known layout there are no records to test the file against.
  if (!m_declaracao->Pool().Prototipo(RTOLV)) {
    d.MarcaFalha();
    return;
  }
  d.ReiniciaSituacao();
  d.PreparaAnalise(TArquivo::TamanhoArquivo(m_nomeArquivo));
  if (m_banco) m_banco->ConectaModelo();

  TLinha& linha = m_arquivo.GetLinha();
  bool regraArquivo = false;
  TRegistro* registro = nullptr;
  if (m_arquivo.LeLinha()) {
    linha.Valida();
    if (linha.Valido()) {
      m_arquivo.MarcaValido();
      regraArquivo = m_arquivo.ExecutaRegra(m_regraTolv);
      if (regraArquivo) {
        registro = &RegistroDaLinha();
        registro->Valida();
        if (registro->Valido()) m_acoes->AtualizaContexto(*registro);
        if (registro->Valido()) {
          const QString& ano = registro->Valor(2);
          // A plain string comparison: "2012" becomes "2013", while "2014" is kept.
          d.AnoCalendario = ano > kAnoPadrao ? ano : kAnoPadrao;
          d.Retificadora = registro->Valor(3) == u"S";
        }
      }
    }
  }
  // Any failure on the first line counts as one rejected record, fails the file and closes the
  // database.
  if (!registro || !regraArquivo || !registro->Valido()) {
    ++d.Contagem.RegistrosRejeitados;
    d.MarcaFalha();
    FechaBanco();
    return;
  }
  d.MarcaLinha(d.LinhaAtual(), true);

  bool declarante = false;
  TTipoRegistro anterior = linha.GetTipo();
  // Reads on while the last line was the header, RESPO or a declarant, and stops after the first
  // declarant is read.
  while (!declarante && (anterior == RTOLV || anterior == RESPO || anterior == DECPF || anterior == DECPJ) &&
         m_arquivo.LeLinha()) {
    linha.Valida();
    anterior = linha.GetTipo();
    // anterior already holds this line's type, so an invalid line of one of those four types lets
    // the loop go on.
    if (!linha.Valido()) {
      ++d.Contagem.RegistrosRejeitados;
      continue;
    }
    registro = &RegistroDaLinha();
    registro->Valida();
    const TTipoRegistro tipo = registro->GetTipo();
    // registro is left on the invalid record, so the test after the loop fails the file.
    if (!registro->Valido()) break;
    MarcaNiveisPreAnalise(tipo);
    m_declaracao->MarcaTipoVisto(tipo);
    if (tipo == DECPF || tipo == DECPJ) {
      LeDeclarante(*registro);
      declarante = true;
    }
    d.MarcaLinha(d.LinhaAtual(), true);
    d.CodigoReceitaAtual.clear();
    if (tipo == RTOLV || tipo == DECPF || tipo == DECPJ) m_acoes->AtualizaContexto(*registro);
  }

  // Declaration rules run over the types seen. If no line followed the header, registro is still
  // the header record. On success the file stays at the line after the declarant, where Analisa
  // carries on.
  m_declaracao->MarcaValido();
  m_declaracao->ExecutaRegras();
  if (registro->Valido() && regraArquivo && m_declaracao->Valido()) return;
  d.MarcaFalha();
  d.Interrompe();
  FechaBanco();
}

// Types that head no block return at once, so the declarant default is never stored.
void TAnalisadorArquivo::IniciaBloco(TTipoRegistro tipo) {
  TArquivoDados& d = m_dados;
  bool* primeiro = nullptr;
  uint8_t bloco = TArquivoDados::kBlocoDeclarante;
  switch (tipo) {
    case FCI: primeiro = &d.PrimeiroFci; bloco = TArquivoDados::kBlocoFci; break;
    case PROC: primeiro = &d.PrimeiroProc; bloco = TArquivoDados::kBlocoProc; break;
    case RRA: primeiro = &d.PrimeiroRra; bloco = TArquivoDados::kBlocoRra; break;
    case PSE: primeiro = &d.PrimeiroPse; bloco = TArquivoDados::kBlocoPse; break;
    case RPDE: primeiro = &d.PrimeiroRpde; bloco = TArquivoDados::kBlocoRpde; break;
    default: return;
  }
  // Only the first head of each kind changes the block: a later one stays in the block it finds.
  if (*primeiro) return;
  *primeiro = true;
  // The block is changed before the record is validated, so the head's own rules already see the
  // new block.
  d.BlocoAtual = bloco;
  d.CodigoReceitaAtual.clear();
  if (tipo == RRA) d.TipoAdvogado = 0;
  if (tipo == PSE) {
    d.UltimaOperadora.clear();
    d.UltimoTitular.clear();
    d.UltimoDependente.clear();
  }
}

void TAnalisadorArquivo::Aceita(TRegistro& r) {
  TArquivoDados& d = m_dados;
  TRegrasAnalisador& a = d.Analisador();
  const TTipoRegistro tipo = r.GetTipo();
  switch (tipo) {
    case RTOLV: case FCI: case PROC: case RRA: case PSE: case OPSE: case RPDE:
      a.SetBlocoCabeca(tipo);
      break;
    default:
      break;
  }
  // The current receipt code is set by IDREC and cleared when a block begins, and on every
  // pre-analysed line.
  if (tipo == IDREC) d.CodigoReceitaAtual = r.Valor(1);
  // An accepted end record stops Analisa's loop and makes the end-of-declaration rule unnecessary.
  if (tipo == FIMTOLV) m_declaracao->SetFimAceito(true);
  switch (tipo) {
    case DECPF: case DECPJ: d.Nivel1 = Ordinal(tipo); break;
    case IDREC: d.Nivel2 = Ordinal(tipo); break;
    case FCI:
      d.Nivel1 = Ordinal(tipo);
      d.ExisteFci = true;
      d.CnpjFundoAtual = r.Valor(1);
      break;
    case PROC:
      d.Nivel1 = Ordinal(tipo);
      d.ExisteProc = true;
      break;
    case RRA:
      d.Nivel1 = Ordinal(tipo);
      d.ExisteRra = true;
      a.ReiniciaUnicosPorPai();
      break;
    case PSE:
      d.ExistePse = true;
      d.Nivel1 = Ordinal(tipo);
      break;
    case OPSE:
      d.Nivel2 = Ordinal(tipo);
      d.Nivel3 = TArquivoDados::kNenhum;
      break;
    case TPSE: d.Nivel3 = Ordinal(tipo); break;
    case RPDE:
      d.Nivel2 = Ordinal(tipo);
      d.ExisteRpde = true;
      break;
    case BPFDEC: case BPJDEC: case BPFFCI: case BPJFCI: case BPFPROC: case BPJPROC: case BPFRRA: case BRPDE:
      d.Nivel3 = Ordinal(tipo);
      a.ReiniciaUnicosPorPai();
      break;
    default:
      break;
  }
  // Copied into its own buffer, one character at a time: sharing the field's would cost the field a
  // new one on the next line, and a wide copy would wait for the field's value written just before.
  const QString& identificador = r.Valor(0);
  QString& ultimo = d.UltimoIdentificador;
  // Resized only when the lengths differ, so a same-length identifier keeps the buffer it has.
  if (ultimo.size() != identificador.size()) ultimo.resize(identificador.size());
  const char16_t* origem = reinterpret_cast<const char16_t*>(identificador.constData());
  char16_t* destino = reinterpret_cast<char16_t*>(ultimo.data());
  for (qsizetype i = 0; i < identificador.size(); ++i)
    if (destino[i] != origem[i]) destino[i] = origem[i];
  a.MarcaAceito(tipo);
  d.MarcaLinha(d.LinhaAtual(), true);
  // A record's amounts reach the sums only once it is accepted; Rejeita drops them.
  if (d.ParcelasPendentes) {
    d.Somas.Acrescenta(d.ParcelasRegistro);
    d.ParcelasPendentes = false;
  }
}

void TAnalisadorArquivo::Rejeita(TTipoRegistro tipo) {
  TArquivoDados& d = m_dados;
  TRegrasAnalisador& a = d.Analisador();
  // Every listed type moves the restart line to the line in hand; unlisted types are only marked
  // and counted.
  auto reinicio = [&d] { d.LinhaReinicio = d.LinhaAtual(); };
  switch (tipo) {
    case RTOLV:
      a.ReiniciaBlocos();
      a.ReiniciaBeneficiarios();
      a.SetBlocoCabeca(tipo);
      reinicio();
      break;
    case FCI: case PROC: case RRA: case OPSE:
      a.ReiniciaBlocos();
      a.ReiniciaBeneficiarios();
      a.SetBlocoCabeca(tipo);
      a.ReiniciaContexto();
      reinicio();
      break;
    case PSE: case RPDE:
      a.ReiniciaBlocos();
      a.ReiniciaBeneficiarios();
      a.SetBlocoCabeca(tipo);
      a.ReiniciaCodigo();
      reinicio();
      break;
    case IDREC:
      a.ReiniciaCodigo();
      reinicio();
      break;
    case TPSE:
      a.ReiniciaTitular();
      a.ReiniciaTitular();
      ++d.Contagem.TitularesRejeitados;
      reinicio();
      break;
    case DTPSE:
      a.ReiniciaBeneficiarios();
      reinicio();
      ++d.Contagem.DependentesRejeitados;
      break;
    case BPFDEC: case BPJDEC: case BPFFCI: case BPJFCI: case BPFPROC: case BPJPROC: case BPFRRA:
      a.ReiniciaBeneficiarios();
      a.ReiniciaBeneficiarios();
      ++d.Contagem.BeneficiariosRejeitados;
      reinicio();
      break;
    case BRPDE:
      a.ReiniciaBeneficiarios();
      ++d.Contagem.BeneficiariosRejeitados;
      reinicio();
      break;
    default:
      break;
  }
  // Every rejection marks the line as refused and counts it, whatever its type.
  d.MarcaLinha(d.LinhaAtual(), false);
  ++d.Contagem.RegistrosRejeitados;
  d.ParcelasPendentes = false;
  // A refused beneficiary's records are refused with it; none feeds the last one's statement.
  if (tipo == BPFDEC || tipo == BPJDEC || tipo == BPFFCI || tipo == BPJFCI || tipo == BPFPROC || tipo == BPJPROC ||
      tipo == BPFRRA)
    d.CpfComprovante = 0;
}

void TAnalisadorArquivo::Analisa() {
  TArquivoDados& d = m_dados;
  if (!m_declaracao->Pool().Prototipo(RTOLV)) {
    d.MarcaFalha();
    return;
  }
  // The database is closed first, so that each run opens it afresh.
  d.Analisador().Reinicia();
  FechaBanco();
  if (m_banco) m_banco->AbreBanco();
  m_bancoAberto = true;
  // Sums start from what the database has stored, or empty without a database.
  d.Somas = m_banco ? m_banco->SomasArmazenadas() : SomasDeclaracao();
  d.ParcelasPendentes = false;
  d.CpfComprovante = 0;
  // Both callbacks capture this and are removed at the end of Analisa, so the sums never call into
  // a destroyed analyser.
  d.Somas.DefineHistoricoQuadros([this](const auto& acrescenta) {
    return TRegistro::RepeteQuadros(m_dados, m_nomeArquivo, m_dados.LinhaAtual(), acrescenta);
  });
  if (m_banco)
    d.Somas.DefineLeituraQuadros([this](uint32_t cpf) {
      TArquivoDados& dados = m_dados;
      // A person's stored lines, each code's regime found as the statement finds it.
      return m_banco->QuadrosArmazenados(
          QString::number(cpf).rightJustified(9, u'0'),
          [&dados](const QString& codigo, SecaoLinha secao) { return dados.RegimeDoCodigo(codigo, secao); });
    });
  m_acoes->LimpaIds();
  d.CriaRemessa();
  d.CriaRra();

  TLinha& linha = m_arquivo.GetLinha();
  // Stops on a failure, on an interruption, on an accepted end record or at the end of the file;
  // the error limit is checked before every line.
  while (!d.Falhou && !d.Interrompido && !m_declaracao->FimAceito() && m_arquivo.LeLinha()) {
    m_declaracao->MarcaValido();
    if (!m_declaracao->ExecutaRegra(m_maxErros)) d.Interrompe();
    if (d.Interrompido) break;

    linha.Valida();
    // After an invalid line the levels fall back to the block's head: RPDE keeps Nivel2, PSE keeps
    // Nivel1, and Nivel3 is always cleared.
    if (!linha.Valido()) {
      d.Analisador().ReiniciaContexto();
      d.LinhaReinicio = d.LinhaAtual();
      d.MarcaLinha(d.LinhaAtual(), false);
      ++d.Contagem.RegistrosRejeitados;
      if (d.BlocoAtual == TArquivoDados::kBlocoRpde) {
        d.Nivel2 = Ordinal(RPDE);
      } else {
        d.Nivel2 = TArquivoDados::kNenhum;
        if (d.BlocoAtual == TArquivoDados::kBlocoPse) d.Nivel1 = Ordinal(PSE);
      }
      d.Nivel3 = TArquivoDados::kNenhum;
    } else {
      TRegistro& registro = RegistroDaLinha();
      IniciaBloco(registro.GetTipo());
      registro.Valida();
      if (registro.Valido()) m_acoes->AtualizaContexto(registro);
      if (registro.Valido())
        Aceita(registro);
      else
        Rejeita(registro.GetTipo());
    }
    // Runs after every line, whether it was accepted or rejected.
    d.ProcessaEventos();
  }

  if (!d.Falhou && !d.Interrompido) {
    // Without an accepted end record, the file fails unless the end-of-declaration rule passes;
    // Conclui runs only when nothing failed.
    if (!m_declaracao->FimAceito() && !m_declaracao->ExecutaRegra(m_fimDeclaracao)) d.MarcaFalha();
    if (!d.Falhou) d.Conclui();
  }
  d.Somas.DefineLeituraQuadros(nullptr);
  d.Somas.DefineHistoricoQuadros(nullptr);
  if (d.DeclaracaoExiste) FechaBanco();
}

// The result is filled from the data even when the version is 0 and nothing was analysed. The
// analyser is destroyed before the log is closed, and the log is closed in every case.
TAnalisadorArquivo::Resultado TAnalisadorArquivo::AnalisaArquivo(const QString& arquivo, const QString& caminhoLog,
                                                                 IServicosSecoes* servicos) {
  Resultado resultado;
  TArquivoDados dados(caminhoLog, servicos);
  QString primeira;
  TArquivo::LePrimeiraLinha(arquivo, primeira, dados.Avisa());
  resultado.versao = VersaoLeiaute(primeira);
  dados.VersaoLeiaute = resultado.versao;
  if (resultado.versao != 0) {
    TAnalisadorArquivo analisador(dados);
    if (analisador.Abre(arquivo)) {
      analisador.PreAnalisa();
      if (!dados.Falhou) analisador.Analisa();
    }
    analisador.Fecha();
  }
  dados.FechaLog();
  resultado.concluido = dados.Concluido;
  resultado.falhou = dados.Falhou;
  resultado.erros = dados.Contagem.Erros;
  resultado.avisos = dados.Contagem.Avisos;
  resultado.registrosRejeitados = dados.Contagem.RegistrosRejeitados;
  resultado.erroLog = dados.ErroLog();
  return resultado;
}
