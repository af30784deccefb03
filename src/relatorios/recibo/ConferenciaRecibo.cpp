/*
 * Checks one declaration and its delivery receipt in a fixed order and stops at the first failure,
 * leaving its state in the ResultadoRecibo. The declaration's MD5 without its envelope is compared
 * with the digest the envelope stores. Then the records are parsed into an extract and the
 * envelope's control number is checked. Next the receipt file is read record by record (HC, RC,
 * optional NC and VC, then TC), its signature goes through the plug-in, and last the chain of
 * check values is checked. The plug-in object is kept between calls, so once loaded it is reused.
 */
#include "relatorios/recibo/ConferenciaRecibo.h"

#include <QFile>

#include "entrega/ArquivoDeclaracao.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/integridade/BibliotecaAssinatura.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "plataforma/integridade/ErroIntegridade.h"
#include "plataforma/integridade/Integridade.h"
#include "relatorios/recibo/LinhasArquivo.h"

namespace {

// What the checks take from the envelope at the end of a declaration file.
struct DadosEnvelope {
  int64_t tamanho = 0;  // 0 without a readable envelope
  std::optional<QByteArray> hash;
  QString controle;
};

DadosEnvelope LeEnvelope(const QString& arquivo) {
  DadosEnvelope d;
  EnvelopeTolv envelope;
  // If the envelope fails to open, the size stays zero and there is no hash: the whole file is
  // then digested and nothing can match.
  if (envelope.Abrir(1, arquivo) != EnvelopeTolv::kOk) return d;
  // A negative size is raised to 0 and treated as no envelope.
  d.tamanho = qMax<int64_t>(0, envelope.GetTamanhoEnvelope());
  if (d.tamanho == 0) return d;
  // ValorB64 gives the digest as bytes; HashArmazenado turns them back into Base64 so both sides
  // compare as Base64 text.
  d.hash = envelope.ValorB64(QStringLiteral("hash_arquivo"));
  // A missing control mark gives an empty string, which ControleValido refuses.
  d.controle = envelope.Valor(QString::fromLatin1(EnvelopeTolv::kMarcaControle)).value_or(QString());
  return d;
}

std::optional<QString> HashArmazenado(const DadosEnvelope& d) {
  if (!d.hash) return std::nullopt;
  return QString::fromLatin1(d.hash->toBase64());
}

std::optional<QString> Md5SemEnvelope(const QString& arquivo, int64_t tamanhoEnvelope) {
  try {
    return QString::fromLatin1(CalculaMD5Arquivo(arquivo, tamanhoEnvelope).toBase64());
  } catch (const ErroIntegridade&) {
    // An unreadable file has no digest: it matches nothing.
    return std::nullopt;
  }
}

// Exactly ten characters, all digits: "0123456789" passes, but "012345678" and "01234S6789" fail.
bool ControleValido(const QString& controle) { return controle.size() == 10 && SomenteNumeros(controle); }

// Case-sensitive, unlike the record names in the declaration's extract.
bool Comeca(const QByteArray& linha, const char* nome) { return linha.startsWith(nome); }

}  // namespace

ConferenciaRecibo::ConferenciaRecibo() : ConferenciaRecibo(ConfiguracoesTolv::BibliotecaAssinatura()) {}

ConferenciaRecibo::ConferenciaRecibo(const QString& bibliotecaAssinatura)
    : m_caminhoAssinatura(bibliotecaAssinatura), m_assinatura(std::make_unique<BibliotecaAssinatura>()) {}

ConferenciaRecibo::~ConferenciaRecibo() = default;

std::optional<QString> ConferenciaRecibo::CalcularHashDeclaracao(const QString& arquivo) {
  // The envelope is read here only for its size.
  return Md5SemEnvelope(arquivo, LeEnvelope(arquivo).tamanho);
}

std::optional<QString> ConferenciaRecibo::LerHashEnvelope(const QString& arquivo) {
  return HashArmazenado(LeEnvelope(arquivo));
}

bool ConferenciaRecibo::ConfereHash(const std::optional<QString>& calculado, const std::optional<QString>& armazenado) {
  // A missing digest on either side never matches. For example, a file without an envelope has a
  // computed digest but no stored one, so the result is false.
  return calculado && armazenado && *calculado == *armazenado;
}

ResultadoRecibo ConferenciaRecibo::Confere(const QString& arquivo) {
  ResultadoRecibo r;
  // AoLado looks for the DEC and REC files beside the given name; either name may come back empty.
  r.ArquivoDeclaracao = ArquivoDeclaracao::AoLado(arquivo, QStringLiteral("DEC"));
  r.ArquivoRecibo = ArquivoDeclaracao::AoLado(arquivo, QStringLiteral("REC"));

  // The declaration must be as it was written: its digest without the envelope against the
  // envelope's. A file without an envelope is digested whole and has nothing to match.
  const DadosEnvelope envelope = r.ArquivoDeclaracao.isEmpty() ? DadosEnvelope{} : LeEnvelope(r.ArquivoDeclaracao);
  const std::optional<QString> calculado =
      r.ArquivoDeclaracao.isEmpty() ? std::nullopt : Md5SemEnvelope(r.ArquivoDeclaracao, envelope.tamanho);
  // An empty declaration name leaves both digests empty, which ConfereHash refuses, so a missing
  // declaration is also reported as DeclaracaoAlterada.
  if (!ConfereHash(calculado, HashArmazenado(envelope))) {
    r.Estado = EstadoRecibo::DeclaracaoAlterada;
    return r;
  }

  QFile declaracao(r.ArquivoDeclaracao);
  // The digest already matched, but the file may still fail to open now; that also counts as
  // altered.
  if (!declaracao.open(QIODevice::ReadOnly)) {
    r.Estado = EstadoRecibo::DeclaracaoAlterada;
    return r;
  }
  // Only the records: the envelope is not part of the extract.
  LinhasArquivo linhas(declaracao, declaracao.size() - envelope.tamanho);
  r.Extrato = ExtratoDeclaracao::Preenche(linhas);
  // A read failure, or an amount that could not be parsed (Legivel false), counts as altered.
  if (linhas.Falhou() || !r.Extrato.Legivel) {
    r.Estado = EstadoRecibo::DeclaracaoAlterada;
    return r;
  }

  // Without its control number the receipt can be neither numbered nor checked.
  if (!ControleValido(envelope.controle)) {
    r.Estado = EstadoRecibo::ReciboCorrompido;
    return r;
  }
  r.Controle = envelope.controle;
  // The receipt number is the ten control digits followed by CalculaDVRecibo's digits, formatted
  // by FormataRecibo.
  r.NumeroRecibo = TNumeroRecibo::FormataRecibo(r.Controle + TNumeroRecibo::CalculaDVRecibo(r.Controle));

  // The state stays Conferido unless LerRecibo sets a failure.
  LerRecibo(r);
  return r;
}

void ConferenciaRecibo::LerRecibo(ResultadoRecibo& r) {
  // Each failure sets the state and returns; records read up to that point stay in r.Recibo.
  const auto falha = [&r](EstadoRecibo estado) { r.Estado = estado; };
  // A declaration never received has no receipt: nothing to ask, nothing to print.
  if (r.ArquivoRecibo.isEmpty()) return falha(EstadoRecibo::ReciboCorrompido);
  QFile arquivo;
  if (!AbreArquivoBytes(arquivo, r.ArquivoRecibo)) return falha(EstadoRecibo::ReciboCorrompido);
  LinhasArquivo linhas(arquivo);
  ReciboEntrega& rec = r.Recibo;
  // Both HC and RC must carry the number taken from the declaration's third line.
  const QString& niDeclaracao = r.Extrato.NiTerceiraLinha;

  // ProximaOuVazia gives an empty line past the end, which fails every prefix test, so a short
  // file ends as corrupted.
  rec.LinhaHC = linhas.ProximaOuVazia();
  if (!Comeca(rec.LinhaHC, "HC")) return falha(EstadoRecibo::ReciboCorrompido);
  rec.NiRecibo = ReciboEntrega::NiDaLinha(rec.LinhaHC);
  // An empty declaration number never matches, so an extract without a third-line number reports
  // OutroContribuinte.
  if (niDeclaracao.isEmpty() || rec.NiRecibo != niDeclaracao) return falha(EstadoRecibo::OutroContribuinte);

  rec.LinhaRC = linhas.ProximaOuVazia();
  if (!Comeca(rec.LinhaRC, "RC")) return falha(EstadoRecibo::ReciboCorrompido);
  if (ReciboEntrega::NiDaLinha(rec.LinhaRC) != niDeclaracao) return falha(EstadoRecibo::OutroContribuinte);
  // RC must be exactly kTamanhoRC bytes and LeRecepcao must succeed; ConfereAssinatura reads
  // rec.Dia through rec.Segundo afterwards.
  if (rec.LinhaRC.size() != ReciboEntrega::kTamanhoRC || !rec.LeRecepcao())
    return falha(EstadoRecibo::ReciboCorrompido);

  QByteArray linha = linhas.ProximaOuVazia();
  // NC and VC are optional; when both are present NC comes first. Each one reads the next line, so
  // the following record is tested against it.
  if (Comeca(linha, "NC")) {
    rec.LinhaNC = linha;
    // LeAviso is told whether the calendar year differs from the exercise.
    rec.LeAviso(r.Extrato.AnoCalendario != r.Extrato.Exercicio);
    // A fine that cannot be read cannot be noticed nor paid.
    if (rec.AutoInfracao && !rec.Aviso.Multa) return falha(EstadoRecibo::ReciboCorrompido);
    linha = linhas.ProximaOuVazia();
  }
  if (Comeca(linha, "VC")) {
    rec.LinhaVC = linha;
    if (!rec.LePendencias()) return falha(EstadoRecibo::ReciboCorrompido);
    linha = linhas.ProximaOuVazia();
  }
  // TC must come next; anything else, end of file included, means a corrupted receipt.
  if (!Comeca(linha, "TC")) return falha(EstadoRecibo::ReciboCorrompido);
  rec.LinhaTC = linha;

  // The signature is checked before the chain, and ConfereAssinatura sets its own state on
  // failure.
  if (!ConfereAssinatura(r)) return;
  // Absent NC and VC records are passed as empty lines.
  if (!ReciboEntrega::ConfereCadeiaCrc(rec.LinhaHC, rec.LinhaRC, rec.LinhaNC, rec.LinhaTC, rec.LinhaVC))
    return falha(EstadoRecibo::ReciboCorrompido);
}

bool ConferenciaRecibo::ConfereAssinatura(ResultadoRecibo& r) {
  // The plug-in is loaded only if it is not loaded yet. A failed load is tried again on the next
  // receipt, and its refusal text goes into the result.
  if (!m_assinatura->Carregada() && !m_assinatura->Carrega(m_caminhoAssinatura)) {
    r.Estado = EstadoRecibo::BibliotecaAusente;
    r.RecusaBiblioteca = m_assinatura->Recusa();
    return false;
  }
  const ReciboEntrega& rec = r.Recibo;
  BibliotecaAssinatura::Dados d;
  // RC length is already checked, so these fixed slices are in range: ten characters from offset
  // 59, and fourteen from offset 2, trimmed.
  d.autenticacao = rec.LinhaRC.mid(59, 10);
  d.ni = rec.LinhaRC.mid(2, 14).trimmed();
  d.controle = r.Controle.toLatin1();
  d.dia = rec.Dia;
  d.mes = rec.Mes;
  d.ano = rec.Ano;
  d.hora = rec.Hora;
  d.minuto = rec.Minuto;
  d.segundo = rec.Segundo;
  // A refused signature counts as a corrupted receipt.
  if (m_assinatura->Confere(d)) return true;
  r.Estado = EstadoRecibo::ReciboCorrompido;
  return false;
}
