/*
 * Runs the declaration's verification over fund or club annexes and judicial-process annexes,
 * writing findings to a verification frame. VerificaAnexo checks one fund in order: its
 * identification, then whether its base is a health-plan operator, then each line from
 * ILinhasAnexo. It writes the fund's header at most once, before anything is listed under it.
 * VerificaProcessos walks one query of process rows and loads each new process into this same
 * annex object, so the annex holds only the current process. Both share the caller's counter and
 * clear the declaration's "no pending" flag on any finding.
 */
#include "nucleo/modelo/TAnexoFC.h"

#include <QString>

#include "nucleo/ganchos/UtilJanelas.h"
#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/mensagens/ETolvItemError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/modelo/IAnexosVerificacao.h"
#include "nucleo/modelo/ILinhasAnexo.h"
#include "nucleo/modelo/IQuadroVerificacao.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"

namespace {

// The type byte handed to AdicionaPendencia: 0 for a warning, 1 for an error.
constexpr uint8_t kAviso = 0;
constexpr uint8_t kErro = 1;

// Fields of the verification's go-to.
constexpr uint8_t kCampoCnpjFundo = 28;
// Field numbers the frame uses to take the user to the field behind a finding.
constexpr uint8_t kCampoNomeFundo = 29;
constexpr uint8_t kCampoBeneficiariosFundo = 30;
constexpr uint8_t kCampoNumero = 31;
constexpr uint8_t kCampoNumeroAnexo = 36;
constexpr uint8_t kCampoNomeAnexo = 37;
constexpr uint8_t kCampoBeneficiariosProcesso = 38;

constexpr int kIntervaloAtualizacao = 100;

// Every hundred lines the window shows the count and stays alive.
void ContaLinha(int& contador, IQuadroVerificacao& quadro) {
  // The counter belongs to the caller, so it keeps growing across annexes and processes.
  ++contador;
  if (contador % kIntervaloAtualizacao == 0) {
    quadro.SetVerificados(contador);
    ProcessaEventos();
  }
}

// Only unaccented ASCII letters count as letters, so an accented letter in a process number is
// reported as an invalid character.
bool LetraAscii(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

TAnexoFC::TAnexoFC(TTolv& declaracao) : TAnexoFC(declaracao, kFundo) {}

// The identification is built with the annex kind, so a process accepts a CPF, a CNPJ or a number,
// while a fund takes a CNPJ. A lawyer object is created for every kind, funds included.
TAnexoFC::TAnexoFC(TTolv& declaracao, int16_t tipo)
    : TTolvAnexo(std::make_unique<TDeclaranteAnexo>(declaracao, tipo)),
      m_declaracao(&declaracao),
      m_tipoAnexo(tipo),
      m_advogado(std::make_unique<TAdvogadoAnexo>(declaracao)) {
  // Inside this constructor the call resolves to TAnexoFC::SetErros, so the identification is
  // pointed at the declaration's list too.
  if (declaracao.GetErros()) SetErros(declaracao.GetErros());
  m_deducoesInformadas = GetPossuiDeducoes() ? 1 : 0;
}

TAnexoFC::~TAnexoFC() = default;

// The cast holds because the constructor handed the base a TDeclaranteAnexo.
TDeclaranteAnexo& TAnexoFC::GetIdentificacao() { return static_cast<TDeclaranteAnexo&>(GetContribuinte()); }

void TAnexoFC::SetErros(TErros* erros) {
  m_erros = erros;
  // The identification always reports to the declaration's list, not to the list given here.
  GetContribuinte().SetErros(m_declaracao->GetErros());
}

void TAnexoFC::Atribui(TTolvAnexo& destino) {
  // The base part is copied first. A destination that is not a TAnexoFC gets only that part, and
  // m_tipoAnexo is never copied.
  TTolvAnexo::Atribui(destino);
  auto* anexo = dynamic_cast<TAnexoFC*>(&destino);
  if (!anexo) return;
  anexo->SetTipoProcesso(GetTipoProcesso());
  m_advogado->CopiaPara(*anexo->m_advogado);
}

void TAnexoFC::LimpaAnexo() {
  Limpar();
  m_advogado->LimpaAdvogado();
  if (m_erros) m_erros->Limpa();
  // Resets the court to 255, for which DescricaoJustica gives an empty text and
  // TipoProcessoGravado gives "0".
  SetTipoProcesso(kSemJustica);
}

QString TAnexoFC::DescricaoJustica(uint8_t tipoProcesso) {
  switch (tipoProcesso) {
    case 0: return QStringLiteral("Justiça federal");
    case 1: return QStringLiteral("Justiça do trabalho");
    case 2: return QStringLiteral("Justiça estadual e do Distrito Federal");
    default: return {};
  }
}

QString TAnexoFC::TipoProcessoGravado(uint8_t tipoProcesso) {
  // Stored one higher: labour court 1 is written "2", and 255 (no court) is written "0".
  return tipoProcesso <= 2 ? QString::number(tipoProcesso + 1) : QStringLiteral("0");
}

// The inverse of TipoProcessoGravado after trimming: " 3 " gives 2, while "0" or any other text
// gives kSemJustica. The round trip holds for 0, 1, 2 and 255.
uint8_t TAnexoFC::TipoProcessoLido(const QString& coluna) {
  const QString t = coluna.trimmed();
  if (t == u"1") return 0;
  if (t == u"2") return 1;
  if (t == u"3") return 2;
  return kSemJustica;
}

void TAnexoFC::VerificaIdentificacao(TErros& erros) {
  TDeclaranteAnexo& identificacao = GetIdentificacao();
  const QString chave = GetFonteDK();
  const int16_t tipo = identificacao.GetTipoIdentificacao();
  // A fund reports to fields 28 and 29, and any kind other than fund or process to 36 and 37. A
  // process identification skips the number and name checks here.
  if (tipo == kFundo) {
    identificacao.VerificaNi(erros, chave, chave, kCampoCnpjFundo);
    identificacao.VerificaNome(erros, chave, chave, kCampoNomeFundo);
  } else if (tipo != kProcesso) {
    identificacao.VerificaNi(erros, chave, chave, kCampoNumeroAnexo);
    identificacao.VerificaNome(erros, chave, chave, kCampoNomeAnexo);
  }
  // Runs for every kind and is true only when the declarant has a number equal to this one.
  if (identificacao.EhDoDeclarante()) {
    const QString numero = identificacao.GetNiFormatado();
    AdicionaPendencia<EAnexoInvalido>(erros, Mensagens::kCnpjDoAdministrador, numero, kErro, chave, numero,
                                      tipo == kFundo ? kCampoCnpjFundo : kCampoNumeroAnexo);
  }
}

void TAnexoFC::VerificaAnexo(TErros& erros, IQuadroVerificacao& quadro, int& contador, ILinhasAnexo& linhas,
                             IAnexosVerificacao& anexos) {
  TTolv& declaracao = *m_declaracao;
  const QString chave = GetFonteDK();
  bool cabecalho = false;
  auto escreveCabecalho = [&] {
    if (cabecalho) return;
    cabecalho = true;
    quadro.IncluiCabecalhoFundo(GetContribuinte().GetNiFormatado(), GetContribuinte().GetNome().GetValor());
  };
  // Entries are listed at once when they hold only warnings or when warnings are shown; otherwise
  // they wait for a later listing.
  auto listaJa = [&] { return erros.SemErros() || quadro.GetMostrarAvisos(); };

  // Clearing first keeps the previous fund's entries out of this fund's report.
  erros.Limpa();
  VerificaIdentificacao(erros);
  // Any entry, a warning included, clears the declaration's flag.
  if (erros.GetQuantidade() > 0) {
    declaracao.SetFundoClubeSemPendencia(0);
    // Nothing of the fund is listed before its header; only hidden warnings need none.
    if (erros.SemErros() && !quadro.GetMostrarAvisos()) {
      quadro.IncluiErros(erros);
      erros.Limpa();
    } else {
      escreveCabecalho();
    }
    quadro.IncluiTitulo(QStringLiteral("10Identificação do fundo ou clube de investimento"));
    quadro.IncluiErros(erros);
    erros.Limpa();
  }

  // The operator lookup goes by the fund's base, and the entry points at the CNPJ field.
  if (anexos.ExisteOperadora(GetContribuinte().GetBase()))
    AdicionaPendencia<ETolvError>(erros, Mensagens::kCnpjDeOperadora, GetContribuinte().GetNiFormatado(), kErro,
                                  QString::number(declaracao.GetTipoAnexo()), chave, kCampoCnpjFundo);
  if (erros.GetQuantidade() > 0) {
    declaracao.SetFundoClubeSemPendencia(0);
    escreveCabecalho();
    if (listaJa()) {
      quadro.IncluiErros(erros);
      erros.Limpa();
    }
    // Otherwise the entries come out with the first report of the lines.
  }

  linhas.CarregaPrimeiro();
  bool primeiroTitulo = true;
  // The stop request is checked before each line; a line already started is still reported.
  while (!linhas.NoFim() && !quadro.GetParado()) {
    ContaLinha(contador, quadro);
    ILinhaVerificavel& linha = linhas.GetLinha();
    linha.Verifica(erros);
    const TContribuinte& beneficiario = linha.GetBeneficiario();
    // A CNPJ beneficiary with the fund's root is refused even when it is a different
    // establishment.
    if (beneficiario.GetTipo() == kNiCnpj && beneficiario.GetRaiz() == GetContribuinte().GetRaiz())
      AdicionaPendencia<ETolvItemError>(erros, Mensagens::kBeneficiarioDoProprioFundo, beneficiario.GetNiFormatado(), kErro,
                                        chave, QStringLiteral("0"), kCampoNumero);
    // A stop also enters this block, so the frame gets the latest count even when there are no
    // entries.
    if (erros.GetQuantidade() > 0 || quadro.GetParado()) {
      declaracao.SetFundoClubeSemPendencia(0);
      escreveCabecalho();
      if (listaJa()) {
        quadro.IncluiErros(erros);
        erros.Limpa();
      } else {
        // The beneficiaries title is written once per fund, before the first held-back entries.
        if (primeiroTitulo) {
          primeiroTitulo = false;
          quadro.IncluiTitulo(QStringLiteral("10Beneficiários do fundo ou clube de investimento"));
        }
        quadro.IncluiErros(erros);
      }
      quadro.SetVerificados(contador);
    }
    // The list is cleared after every line, whichever branch listed it.
    erros.Limpa();
    linhas.CarregaProximo();
  }

  // A fund with no lines is an error. Its entry is listed only while no beneficiaries title has
  // been written for this fund.
  if (linhas.Vazia()) {
    declaracao.SetFundoClubeSemPendencia(0);
    escreveCabecalho();
    AdicionaPendencia<ETolvError>(erros, Mensagens::kFundoSemBeneficiarios, {}, kErro, chave, {}, kCampoBeneficiariosFundo);
    if (primeiroTitulo) {
      quadro.IncluiTitulo(QStringLiteral("10Beneficiários"));
      quadro.IncluiErros(erros);
    }
  }
  quadro.SetVerificados(contador);
}

void TAnexoFC::VerificaProcessos(TErros& erros, IQuadroVerificacao& quadro, int& contador, ILinhasAnexo& linhas,
                                 IAnexosVerificacao& colecao) {
  TTolv& declaracao = *m_declaracao;
  bd::Consulta* aberta = colecao.AbreProcessosVerificacao();
  // Without a query, nothing is checked and the counter is left as it was.
  if (!aberta) return;
  bd::Consulta& processos = *aberta;

  const QString declarante = declaracao.GetContribuinte().GetNiFormatado();
  int anterior = 0;
  QString chave;
  QString justica;
  bool cabecalho = false;
  bool primeiroTitulo = true;
  auto escreveCabecalho = [&] {
    if (cabecalho) return;
    cabecalho = true;
    quadro.IncluiCabecalhoProcesso(GetContribuinte().GetNiDigitos(), justica, GetTipoProcesso());
  };
  auto avisosOcultos = [&] { return erros.SemErros() && !quadro.GetMostrarAvisos(); };
  // Every entry is keyed to the current process's source key, which changes when a new process is
  // loaded.
  auto pendencia = [&](uint16_t codigo, const QString& argumento, uint8_t tipo, const QString& quemEh, uint8_t campo) {
    AdicionaPendencia<ETolvItemError>(erros, codigo, argumento, tipo, chave, quemEh, campo);
  };

  while (!processos.eof() && !quadro.GetParado()) {
    const int fonte = processos.campo(QStringLiteral("FONTE_DK")).inteiro();
    // A change of FONTE_DK starts a new process. Rows of one process must come together: a key
    // seen again after another would be loaded and checked anew.
    if (fonte != anterior) {
      cabecalho = false;
      chave = QString::number(fonte);
      // The loader overwrites this annex's identification, lawyer and court with those of the new
      // process.
      colecao.CarregaProcessoVerificacao(*this, processos);
      // The walk lists only its own findings, keyed to the field they lead to.
      erros.Limpa();
      GetIdentificacao().SetTipoIdentificacao(kProcesso);
      // A process without court has no caption of its own, never the previous process's.
      justica = DescricaoJustica(GetTipoProcesso());

      const TAdvogadoAnexo& advogado = *m_advogado;
      // A missing lawyer is only a warning, but a lawyer without a name is an error; the other
      // lawyer checks run only when both are present.
      if (advogado.GetNiFormatado().isEmpty()) {
        pendencia(Mensagens::kAdvogadoAusente, {}, kAviso, {}, kCampoNumeroAnexo);
      } else if (advogado.GetNome().GetValor().isEmpty()) {
        pendencia(Mensagens::kAdvogadoSemNome, {}, kErro, QStringLiteral("0"), kCampoNomeAnexo);
      } else {
        // A stored name that breaks the name rules was loaded as it is: it is reported here.
        advogado.VerificaNome(erros, chave, QStringLiteral("0"), kCampoNomeAnexo);
        if (advogado.GetTipo() == kNiCnpj) {
          // The argument is the first ten characters of the formatted number.
          if (processos.campo(QStringLiteral("ADVOGADO_EH_FUNDO")).inteiro() == 1)
            pendencia(Mensagens::kRaizDeFundo, advogado.GetNiFormatado().left(10), kErro, QStringLiteral("0"),
                      kCampoNumeroAnexo);
          // The whole formatted number is compared, so only the declarant's own number matches,
          // not another establishment with the same root.
          if (advogado.GetNiFormatado() == declarante)
            pendencia(Mensagens::kCnpjDoDeclarante, advogado.GetNiFormatado(), kErro, QStringLiteral("0"),
                      kCampoNumeroAnexo);
        }
      }

      // The number as stored, separators included.
      const QString numero = processos.campo(QStringLiteral("NR_PF_PJ")).texto().left(20);
      // Each character that is neither a letter nor a digit adds its own entry. "0001234-56.2020"
      // gives 13 digits and two entries, for '-' and '.'; "ABC12" has 3 letters against 2 digits
      // and fails the letters rule.
      int letras = 0;
      int digitos = 0;
      for (QChar c : numero) {
        if (LetraAscii(c))
          ++letras;
        else if (c >= u'0' && c <= u'9')
          ++digitos;
        else
          pendencia(Mensagens::kCaracteresProcesso, {}, kErro, QStringLiteral("0"), kCampoNumero);
      }
      if (letras > digitos) pendencia(Mensagens::kSomenteLetras, {}, kErro, QStringLiteral("0"), kCampoNumero);

      // With only hidden warnings, the entries go out without a header; otherwise the header and
      // title are written and the entries are listed below.
      if (erros.GetQuantidade() > 0) {
        declaracao.SetJusticaSemPendencia(0);
        if (avisosOcultos()) {
          quadro.IncluiErros(erros);
          erros.Limpa();
        } else {
          escreveCabecalho();
          quadro.IncluiTitulo(QStringLiteral("10Identificação do processo"));
        }
      }
      anterior = fonte;
      // Each process gets its own beneficiaries title.
      primeiroTitulo = true;
    }
    // On a process's first row this lists the identification entries kept above, under their
    // title; on later rows the list is already empty here.
    quadro.IncluiErros(erros);
    erros.Limpa();

    // A row with no item marks a process without beneficiaries.
    if (processos.campo(QStringLiteral("TOLV_ITEM_DK")).nulo()) {
      declaracao.SetJusticaSemPendencia(0);
      escreveCabecalho();
      AdicionaPendencia<ETolvError>(erros, Mensagens::kProcessoSemBeneficiarios, {}, kErro, chave, {},
                                    kCampoBeneficiariosProcesso);
      primeiroTitulo = false;
      quadro.IncluiTitulo(QStringLiteral("10Beneficiários"));
      quadro.IncluiErros(erros);
      erros.Limpa();
    } else {
      linhas.CarregaItemProcesso(processos);
      ILinhaVerificavel& linha = linhas.GetLinha();
      // The line is forced to the process kind, so its code is read under the process annex's
      // rules.
      linha.SetTipoAnexo(kProcesso);
      ContaLinha(contador, quadro);
      linha.Verifica(erros);
      if (erros.GetQuantidade() > 0 || quadro.GetParado()) {
        declaracao.SetJusticaSemPendencia(0);
        if (avisosOcultos()) {
          quadro.IncluiErros(erros);
          erros.Limpa();
        } else if (primeiroTitulo) {
          primeiroTitulo = false;
          escreveCabecalho();
          quadro.IncluiTitulo(QStringLiteral("10Beneficiários"));
          quadro.IncluiErros(erros);
          erros.Limpa();
        } else {
          quadro.IncluiErros(erros);
        }
        quadro.SetVerificados(contador);
      }
    }
    // The list is cleared after each row before the query moves on.
    erros.Limpa();
    processos.proximo();
  }
  quadro.SetVerificados(contador);
}
